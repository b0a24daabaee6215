// The client program: the application object on the Qt application, with the data manager, the
// alarm sound, the video library and the history store of the program.

#include "startup/CCorvaneApp.h"
#include "startup/HistoryWiring.h"
#include "startup/ProgramBackend.h"
#include "startup/ProgramVideo.h"
#include "startup/QtSoundPlayer.h"
#include "startup/QtTranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtTranslations(application);
    QtSoundPlayer sound;
    ProgramBackend::Options options;
    options.sound = &sound;
    ProgramBackend backend(options);
    ProgramVideoLibrary video;
    ProgramHistoryStore history;
    CCorvaneApp app(backend, video, history);
    if (!app.InitInstance())
        return app.ExitInstance();
    const int code = application.exec();
    app.ExitInstance();
    return code;
}
