#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvin {

struct AppContext;

// What a plain file looks like from outside: a writer changes at least one of these.
struct FileSignature {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // the inode change time, which no tool can set back
    quint64 inode = 0;

    bool operator==(const FileSignature&) const = default;
};

// The signature of a regular file, the link itself not followed; nothing for anything else.
std::optional<FileSignature> signatureOf(const QString& path);

// The files the monitor looks at in a folder, sorted as a file list shows them: regular
// files only (no folders, no symbolic links, nothing below), and no hidden names: those are
// the staging files other programs write and rename into place when done (a rename the
// monitor sees arrive), and their lock files. Nothing when the folder is gone or cannot be read.
std::optional<QStringList> listWatchedFiles(const QString& folder);

// Why a folder may not be watched, as the text to show: gone or unreadable; one of the
// program's own folders, whose files (the memo-log, the settings, the work files) must not be
// protected away; or the folder that holds the key file in use, which would be protected with
// itself and so could never be used again. Nothing when it may.
std::optional<QString> watchRefusal(const AppContext& context, const QString& folder);

// Whether `path` is the key file in use, which the monitor never takes.
bool isKeyFileInUse(const AppContext& context, const QString& path);

} // namespace orvin
