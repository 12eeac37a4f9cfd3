#pragma once

#include <functional>

namespace orvin {

struct AppContext;

struct StartupOutcome {
    bool firstStart = false;
    // First start or a new version: the protected-file type is to be registered.
    bool registerFileType = false;
};

// The start-up steps before the main window loads, in order: the version check (which runs
// registerFileType on a first start or a new version), the first-start defaults, SafeClose
// "0", the storage folders with Data made visible again. A missing settings file (always on a
// first start) is written from the stored values, so that the settings load at start finds one.
StartupOutcome prepareStart(AppContext& context, const std::function<void()>& registerFileType = {});

// The same steps for a command of orvin-cli, which leaves the desktop program's session alone:
// SafeClose (whether its last session ended through its close sequence) and the hidden Data.
StartupOutcome prepareCommandLineStart(AppContext& context);

} // namespace orvin
