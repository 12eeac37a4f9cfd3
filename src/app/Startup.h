#pragma once

namespace orvin {

struct AppContext;

struct StartupOutcome {
    bool firstStart = false;
    // First start or a new version: the protected-file type is to be registered.
    bool registerFileType = false;
};

// The start-up steps before the main window loads, in order: the version check, the
// first-start defaults, SafeClose "0", the storage folders. A first start also writes a
// settings file from the defaults, so that the settings load at start finds one.
StartupOutcome prepareStart(AppContext& context);

} // namespace orvin
