#pragma once

#include "app/AppSettings.h"
#include "app/History.h"
#include "app/Options.h"
#include "app/ProgramFolders.h"
#include "app/ReportHold.h"
#include "app/StatusPanel.h"
#include "app/UserPort.h"
#include "batch/BatchSession.h"
#include "memolog/MemoLogState.h"
#include "platform/KeyValueStore.h"
#include "run/EngineState.h"
#include "run/ViewFile.h"

namespace orvin {

// The state every command shares, owned in one place and passed by reference: no globals.
struct AppContext {
    AppContext(ProgramFolders programFolders, UserPort& userPort, const Clock& systemClock);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    ProgramFolders folders;
    UserPort& port; // the person's, through the relay below
    const Clock& clock;
    KeyValueStore store;
    AppSettings settings;
    Options options;
    StatusPanel status;
    EngineState engine;

    QString browserFolder; // the folder shown by the file browser
    QString backgroundPath; // the main window's background picture
    RecentFiles recentFiles;
    PathHistory pathHistory;
    BatchSession batch;
    MemoLogState memoLog;

    // The last-activity time the idle check compares against: now.
    void markActivity() { settings.lastActivity = clock.timeOfDayText(); }

    QString viewFilePath() const { return folders.temp() + u'/' + kViewFileName; }
    QString settingsFilePath() const { return folders.path(QStringLiteral("/Config/orvin.cfg")); }
    QString recentFilesPath() const { return folders.path(QStringLiteral("/Config/Recent.dat")); }
    QString pathHistoryPath() const { return folders.path(QStringLiteral("/Config/Paths.dat")); }
    QString counterFilePath() const { return folders.path(QStringLiteral("/Config/cnt.cfg")); }

private:
    PortRelay relay_;
};

// Where the settings store lives under a program folder.
QString storeFilePath(const ProgramFolders& folders);

} // namespace orvin
