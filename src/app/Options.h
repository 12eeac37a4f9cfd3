#pragma once

namespace orvin {

// The main window's check-mark commands: the program's live options. The window binds its
// actions to these fields; the logic reads them.
struct Options {
    bool isf = false; // Internet Share Format
    bool keyFile = false; // key-file mode
    bool stop = false; // halt request
    bool restore = false; // restore mode instead of view mode
    bool autoShow = false;
    bool confirmDelete = false;
    bool deleteWhenDone = false;
    bool container = false;
    bool monitor = false;
    bool autoDesc = false; // memo-log "Automatic"
    bool descriptor = false; // memo-log "Manual"
    bool rememberPaths = false;
    bool alertFinished = false;
    bool clockIt = false;
    bool thumbnails = false; // "Show Th&umbnails"
    bool strong = false; // strong protection instead of the levels
};

} // namespace orvin
