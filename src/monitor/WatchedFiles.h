#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvin {

class ProgramFolders;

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

// Names browsers and editors write under before renaming the finished file: hidden names,
// ".part", ".crdownload", ".tmp", and backups ending in "~".
bool isInProgressName(const QString& name);

// The files the monitor looks at in a folder, sorted as a file list shows them: regular
// files only (no folders, no symbolic links, nothing below), without names still in progress.
// Nothing when the folder is gone or cannot be read.
std::optional<QStringList> listWatchedFiles(const QString& folder);

// Why a folder may not be watched, as the text to show: gone or unreadable, or one of the
// program's own folders, whose files (the memo-log, the settings, the work files) must not
// be protected away. Nothing when it may.
std::optional<QString> watchRefusal(const ProgramFolders& folders, const QString& folder);

} // namespace orvin
