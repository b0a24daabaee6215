#pragma once
// Each test of the program runs with its own program folder (CORVANE_HOME), so the settings
// files and stores of tests that run in parallel never meet.

#include "../storage/TempFolder.h"
#include "../ui/GuiTestSupport.h"

#include <cstdlib>
#include <string>

class ProgramFolder {
public:
    ProgramFolder()
    {
        previous_ = std::getenv("CORVANE_HOME") ? std::getenv("CORVANE_HOME") : "";
        setenv("CORVANE_HOME", folder.path.c_str(), 1);
    }
    ~ProgramFolder()
    {
        if (previous_.empty())
            unsetenv("CORVANE_HOME");
        else
            setenv("CORVANE_HOME", previous_.c_str(), 1);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& Path() const { return folder.path; }
    std::string Config() const { return folder.path + "Config/Config.xml"; }

    TempFolder folder;

private:
    std::string previous_;
};
