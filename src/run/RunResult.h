#pragma once

#include "platform/FileStamp.h"

#include <QByteArray>
#include <QString>

namespace orvin {

enum class RunOutcome {
    Done, // written (or, with inDataOnly, transformed in memory)
    Stopped, // the stop question or the folder monitor ended the run; nothing written
    Canceled, // the person cancelled the save dialog; nothing written
    Failed, // reported to the person; nothing written
    Staged, // written under a hidden name; its output group's commit names it (OutputGroup)
};

// What one protect or restore run gives back, whichever format it read or wrote.
struct EngineRun {
    RunOutcome outcome = RunOutcome::Failed;
    // OutputPath: the protected file written; for a restore empty, except with inDataOnly.
    QString outputPath;
    QString savedPath; // the file this run saved, if any
    QByteArray data; // with inDataOnly: the transformed bytes
    // The source as the run read it, found unchanged from its load to the end of the read;
    // nothing when the run did not get that far.
    std::optional<platform::FileStamp> verifiedSource;
};

// How a restore in restore mode finds its final name beyond the PrsrvName rule.
struct RestoreTarget {
    QString path; // the final name, when fixed by the caller
    bool refuseTaken = false; // a taken name fails the run instead of offering the save dialog
};

} // namespace orvin
