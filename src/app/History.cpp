/*
 * Keeps the File menu's recent-file list and folder history in memory, and moves them to and from
 * their files as lines that each end in CR LF. Loading feeds each field of a file through the same
 * rules as a normal add. Saving rewrites the whole file atomically. A new history folder is only
 * appended to its file.
 */
#include "app/History.h"

#include "app/FieldReader.h"
#include "platform/AppendFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

namespace orvin {
namespace {

// For {"a", "b"} this gives the bytes of "a", CR LF, the bytes of "b", CR LF; an empty list gives
// an empty array.
QByteArray linesOf(const QStringList& entries)
{
    QByteArray text;
    for (const QString& entry : entries)
        text += platform::textFileBytes(entry) + "\r\n";
    return text;
}

// Recent.dat holds at most ten paths.
constexpr FieldFileLimits kRecentFilesLimits{64 * 1024, 64};
// The path history has no fixed length, but a menu of more folders than this helps nobody.
constexpr FieldFileLimits kPathHistoryLimits{256 * 1024, PathHistory::kLoadLimit};

} // namespace

void RecentFiles::add(const QString& file, const QString& filePath, bool save)
{
    if (entries_.first() == kEmptyEntry) {
        entries_.first() = file;
    } else {
        // A full list drops its oldest entry before the duplicate test.
        if (entries_.size() == kLimit)
            entries_.removeFirst();
        if (entries_.contains(file, Qt::CaseSensitive))
            return;
        entries_.append(file);
    }
    if (save)
        this->save(filePath);
}

bool RecentFiles::save(const QString& filePath) const
{
    return saveFileAtomically(filePath, linesOf(entries_));
}

void RecentFiles::load(const QString& filePath)
{
    // A missing or unreadable file yields no fields. Each field goes through add, so the limit and
    // the duplicate test apply, and save is false so the file is not rewritten while it is being
    // read.
    for (const QString& field : readFieldFile(filePath, kRecentFilesLimits, FieldKind::Path).value_or(QStringList()))
        add(field, filePath, false);
}

void PathHistory::add(const QString& folder, const QString& filePath)
{
    if (entries_.contains(folder, Qt::CaseInsensitive))
        return;
    if (entries_.first() == kEmptyEntry)
        entries_.first() = folder;
    else
        entries_.append(folder);
    appendToFile(filePath, linesOf({folder}));
}

bool PathHistory::save(const QString& filePath) const
{
    return saveFileAtomically(filePath, linesOf(entries_));
}

bool PathHistory::load(const QString& filePath)
{
    const auto fields = readFieldFile(filePath, kPathHistoryLimits, FieldKind::Path);
    // A read failure counts as failure only when the file is there; a missing file reads as
    // success and leaves the list untouched.
    if (!fields)
        return !platform::exists(filePath);
    for (qsizetype i = 0; i < fields->size(); ++i) {
        // Field 0 overwrites the first entry, placeholder or not, and each later field is
        // appended.
        if (i == 0)
            entries_.first() = fields->at(0);
        else
            entries_.append(fields->at(i));
    }
    return true;
}

} // namespace orvin
