#pragma once

#include "batch/BatchList.h"

namespace orvin {

// The status lamp's pictures: idle, a protected file, a plain file, a Zsplit run at work.
enum class Lamp { Idle, Protected, Plain, Busy };

// The command groups the browser switches on and off. The window shows each command enabled
// when its group is (and the command exists in this build).
struct CommandGroups {
    bool protect = false; // "&Protect/Unprotect", "&Standard Process", the share-format commands
    bool selection = false; // "&Delete File(s)", "&View", "&Copy", "&Move"
    bool restore = false; // "&Restore"
};

// The batch and what the browser last worked on.
struct BatchSession {
    BatchList list;
    QString pattern = QStringLiteral("*.*"); // the file-type filter's pattern
    bool holdsProtected = false; // a protected file entered the batch
    CommandGroups commands;
    Lamp lamp = Lamp::Idle;

    // What a batch run shows while it goes.
    QString counterLine; // " Selected files: ..."; empty outside a run
    bool percentShown = false; // the percent label
    bool fileInEngine = false; // "&Halt - Abort" is taken only then
    bool closeRequested = false; // the program closes once the file in the engine is done
};

} // namespace orvin
