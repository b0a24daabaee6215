// The client program: the application object on the Qt application, with the data manager and
// the alarm sound of the program. The video library and the history store join through their
// interfaces once they exist.

#include "startup/CCorvaneApp.h"
#include "startup/ProgramBackend.h"
#include "startup/QtSoundPlayer.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QtSoundPlayer sound;
    ProgramBackend::Options options;
    options.sound = &sound;
    ProgramBackend backend(options);
    NullVideoLibrary video;
    NullHistoryStore history;
    CCorvaneApp app(backend, video, history);
    if (!app.InitInstance())
        return app.ExitInstance();
    const int code = application.exec();
    app.ExitInstance();
    return code;
}
