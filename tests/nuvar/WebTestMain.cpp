// Test programs that drive a real browser need one application object for all their cases, and
// a display, sanitizer and browser settings that must be in place before the process starts:
// unless they are, the program runs itself again through run-gui-test.sh.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<char*> original(argv, argv + argc); // gtest takes its flags out of argv
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display

    if (!std::getenv("NUVAR_GUI_LAUNCHED")) {
        setenv("NUVAR_GUI_LAUNCHED", "1", 1);
        std::vector<char*> args;
        static char launcher[] = NUVAR_GUI_LAUNCHER;
        args.push_back(launcher);
        args.insert(args.end(), original.begin(), original.end());
        args.push_back(nullptr);
        execv(launcher, args.data());
        std::perror("cannot start " NUVAR_GUI_LAUNCHER);
        return 1;
    }

    std::setvbuf(stdout, nullptr, _IOLBF, 0); // a run stopped by the launcher's time limit still shows how far it got
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
