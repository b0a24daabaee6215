#pragma once
// What the start-up and the shut-down reach of the rest of the program. The data manager side
// and the video library (ProgramVideo.h) are filled by the program; the history store, which
// arrives later, is reached through its own small interface and stands in as a null part until
// then. The null parts also serve tests that run without them.

#include "ui/FrameServices.h"

#include <string>

class CMainFrame;
class ConfigData;
class MapConfig;

// The data manager and the process-wide objects that hang off it.
class IAppBackend {
public:
    virtual ~IAppBackend() = default;

    // Makes the data manager (before anything reads the settings into it).
    virtual void CreateDataManager() = 0;
    virtual ConfigData& Settings() = 0;
    virtual MapConfig& MapSettings() = 0;
    // After the settings files are read: the map symbol style, the display switch, the server
    // list and the place-name and version addresses into the data centre.
    virtual void ApplySettings() = 0;
    // Follow-ups of the settings sheet: the server page (server list, place-name and version
    // addresses) and the general page (custom names applied to every cached target).
    virtual void ApplyServerSettings() = 0;
    virtual void ApplyDisplayUserName() = 0;

    // The newest version the version service names; empty when it cannot be asked.
    virtual std::string RequestNewestVersion() = 0;

    // The login worker (its own thread): the location-server login and, after it succeeded,
    // everything that is loaded before the main window opens. False when the login failed.
    virtual bool Login(const std::string& account, const std::string& password) = 0;

    // Starts the push link with the server, user and password of the login. False ends the
    // program.
    virtual bool StartPushLink() = 0;

    // What the main window needs of the data manager, the alarm pipeline and the stop-alarm check.
    virtual FrameServices MakeFrameServices() = 0;
    // Registers the commands that work on the frame's panes and views (before its creation; the
    // handlers reach the panes when they run).
    virtual void WireFrame(CMainFrame& frame) { (void)frame; }

    // Shut-down, in the order the program calls them.
    virtual void DestroyDataManager() = 0;      // stops the push link first
    virtual void DestroyTextMessageLinkage() = 0; // stops the text-message sender
    virtual void DestroyIconRegistry() = 0;
    virtual void FreeResultTexts() = 0;
};

// The video library's process-wide start and end.
class IVideoLibrary {
public:
    virtual ~IVideoLibrary() = default;
    // Starts the platform client library, once, after the settings are read; true when it started
    // (the start-up goes on either way: the video login tells whether the library works).
    virtual bool Init() = 0;
    // At exit: logs the platform connection out and destroys it.
    virtual void Release() = 0;
    // Right after Release: ends the platform client library.
    virtual void Cleanup() = 0;
};

class NullVideoLibrary : public IVideoLibrary {
public:
    bool Init() override { return false; }
    void Release() override {}
    void Cleanup() override {}
};

// The history track store, destroyed at exit when it exists.
class IHistoryStore {
public:
    virtual ~IHistoryStore() = default;
    virtual void Destroy() = 0;
};

class NullHistoryStore : public IHistoryStore {
public:
    void Destroy() override {}
};
