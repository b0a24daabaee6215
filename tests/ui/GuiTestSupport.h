#pragma once
// Every GUI test runs on Qt's offscreen platform with its own settings folder, so tests that run
// in parallel never share stored looks or layouts. Texts the operator sees are written in UTF-8
// and made with the program's own U().

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include "ui/base/QtText.h"
#include <functional>

inline QApplication& GuiApp()
{
    static QTemporaryDir* settingsDir = [] {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                         : qgetenv("QT_QPA_PLATFORM"));
        auto* dir = new QTemporaryDir();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path());
        return dir;
    }();
    (void)settingsDir;
    static int argc = 1;
    static char name[] = "corvane-ui-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until `done` holds or `timeoutMs` passed; the result of `done`.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline void ProcessPending()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
