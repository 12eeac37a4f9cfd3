#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvin {

struct AppContext;

enum class RunOutcome {
    Done, // written (or, with inDataOnly, transformed in memory)
    Stopped, // the stop question or the folder monitor ended the run; nothing written
    Canceled, // the person cancelled the save dialog; nothing written
    Failed, // reported to the person; nothing written
};

struct EngineRun {
    RunOutcome outcome = RunOutcome::Failed;
    // OutputPath: the protected file written; for a restore empty, except with inDataOnly.
    QString outputPath;
    QString savedPath; // the file this run saved, if any
    QByteArray data; // with inDataOnly: the transformed bytes
};

// How a restore in restore mode finds its final name beyond the PrsrvName rule.
struct RestoreTarget {
    QString path; // the final name, when fixed by the caller
    bool refuseTaken = false; // a taken name fails the run instead of offering the save dialog
};

// The engine's entry point for the loaded work file: protects a plain file into the Data
// folder, or hands a protected file to restore(). With inDataOnly nothing is written and
// the result's data holds the transformed bytes.
EngineRun protect(AppContext& context, bool inDataOnly, const RestoreTarget& target = {});

// Restores the loaded protected work file: to "/temp/meo.swp" for viewing, or in restore
// mode to the UData folder (or the target) under a name that is never silently replaced.
EngineRun restore(AppContext& context, bool inDataOnly, const RestoreTarget& target = {});

// Opens a protected file for viewing with the password typed in the main window.
void openProtectedFile(AppContext& context);

// Why the engine may not start with the key material at hand (an empty password, a key
// length under 3), as the text to show; nothing when it may.
std::optional<QString> keyMaterialProblem(const AppContext& context);

// Why a file may not be protected at a level with the password typed: one with characters
// outside Windows-1252, whose bytes other passwords share. Such a password still restores
// what it protected before. Nothing with a key file, the share format or strong protection.
std::optional<QString> levelPasswordProblem(const AppContext& context);

} // namespace orvin
