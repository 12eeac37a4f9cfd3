#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvin {

class ProgramFolders;
class StatusPanel;

// The memo-log: "memolog.txt" (plain, appended to) and "memolog.pdb" (protected) in the
// program folder.
QString memoLogPath(const ProgramFolders& folders, const QString& extension);
QString memoLogHeader(); // "-- Orvin Plus --"

struct MemoLogProbe {
    bool first = false; // memolog.<ext> exists and is not empty
    bool plain = false; // memolog.txt exists and is not empty
};
MemoLogProbe probeMemoLog(const ProgramFolders& folders, const QString& extension);

// What a record says about one protected file.
struct RecordSource {
    QString workFolder;
    QString workFilePath;
    QString securityLevel;
};

// The six record lines joined by CR LF, without a final line end. The paths are written as
// messages show them: a byte that is not UTF-8 or a control character as "\xNN", so that the
// memo-log stays a UTF-8 text of six-line records.
QString buildRecord(const RecordSource& source, const QString& storedPath);

// Whether the memo-log's text holds a record of a file in strong protection.
bool holdsStrongRecord(const QByteArray& text);

struct AppendConditions {
    bool automatic = false; // memo-log "Automatic" is on
    bool restoreMode = false; // the batch saves restored files
    bool isProtectedFile = false; // the file just processed was a protected file
};

// The append step after each file of a batch. Appends nothing while a protected memo-log
// exists, for a file that was only viewed, or when "Automatic" is off. Returns true when a record was
// appended.
bool appendRecord(const ProgramFolders& folders, StatusPanel& status, const AppendConditions& conditions,
    const RecordSource& source, const QString& storedPath);

// The records of a group of stored files, appended together with one write and one sync
// (the group's outputs are durable first, and its sources are deleted after).
class RecordGroup {
public:
    // Keeps the record appendRecord() would append now.
    void add(const AppendConditions& conditions, const RecordSource& source, const QString& storedPath);
    // Appends the records kept, each with its status line, and forgets them.
    void append(const ProgramFolders& folders, StatusPanel& status);

private:
    QStringList records_;
};

// Appends text, encoded in UTF-8, to memolog.txt, after the header line
// when the file is new or empty; false with the reason in *error when it could not be written
// whole.
bool appendToMemoLog(const ProgramFolders& folders, const QString& text, QString* error = nullptr);

} // namespace orvin
