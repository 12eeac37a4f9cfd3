/*
 * Keeps the visible rows, a path-to-row hash, the ordered batch paths with a set mirroring them,
 * and the carried names. changeFolder, refresh and assignment rebuild the rows whole through
 * replaceRows, which reindexes and tells the observer once. Single-row edits patch the hash and
 * selectedCount_ in place. The hash stores rows offset by rowBase_, so dropping the top row costs
 * no rewrite. folderFiles_ counts the leading rows that came from the folder listing, and row
 * removals adjust it.
 */
#include "batch/BatchList.h"

#include <QFileInfo>

#include <algorithm>

namespace orvin {

// rowBase_ is copied along with rowOfPath_, so the copied hash still resolves rows; observer_
// stays null.
BatchList::BatchList(const BatchList& other)
    : entries_(other.entries_)
    , rowOfPath_(other.rowOfPath_)
    , rowBase_(other.rowBase_)
    , selectedCount_(other.selectedCount_)
    , paths_(other.paths_)
    , batchPaths_(other.batchPaths_)
    , names_(other.names_)
    , folder_(other.folder_)
    , folderFiles_(other.folderFiles_)
{
}

BatchList& BatchList::operator=(const BatchList& other)
{
    if (this == &other)
        return *this;
    paths_ = other.paths_;
    batchPaths_ = other.batchPaths_;
    names_ = other.names_;
    folder_ = other.folder_;
    folderFiles_ = other.folderFiles_;
    // replaceRows rebuilds the hash, resets rowBase_ and recounts selections from the new rows,
    // then tells this list's own observer.
    replaceRows(other.entries_);
    return *this;
}

// Example: ("/", "a.txt") gives "/a.txt", and ("/home", "a.txt") gives "/home/a.txt".
QString BatchList::pathIn(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

int BatchList::rowOfPath(const QString& path) const
{
    const auto found = rowOfPath_.constFind(path);
    // Example: after two top rows were removed, rowBase_ is 2, so a path stored as 5 is now row 3.
    return found == rowOfPath_.cend() ? -1 : static_cast<int>(*found - rowBase_);
}

// A linear scan that returns the first match; rows carried from other folders can share a name.
int BatchList::rowOfName(const QString& name) const
{
    for (qsizetype row = 0; row < entries_.size(); ++row) {
        if (entries_[row].name == name)
            return static_cast<int>(row);
    }
    return -1;
}

void BatchList::changeFolder(const QString& folder, const QStringList& files)
{
    QList<ListEntry> carried;
    for (const ListEntry& entry : std::as_const(entries_)) {
        if (entry.selected)
            carried << entry;
    }
    // With nothing selected, the earlier carried names are kept as they were.
    if (!carried.isEmpty()) {
        names_.clear();
        for (const ListEntry& entry : std::as_const(carried))
            names_ << entry.name;
    }
    folder_ = folder;
    QList<ListEntry> rows;
    rows.reserve(files.size() + carried.size());
    QHash<QString, qsizetype> rowOf;
    rowOf.reserve(files.size());
    for (const QString& name : files) {
        const QString path = pathIn(folder_, name);
        // Maps each new path to its index in `rows`, so a carried entry can find its duplicate
        // without a scan.
        rowOf.insert(path, rows.size());
        rows << ListEntry{name, path, false};
    }
    for (ListEntry entry : std::as_const(carried)) {
        // A carried file of the new folder shows once, as the folder's own row.
        if (const auto own = rowOf.constFind(entry.path); own != rowOf.cend()) {
            rows[*own].selected = true;
            continue;
        }
        entry.selected = true;
        rows << entry;
    }
    // Counts only the new folder's files, so the carried rows appended after them are not folder
    // files.
    folderFiles_ = static_cast<int>(files.size());
    replaceRows(std::move(rows));
}

void BatchList::refresh(const QStringList& files)
{
    QList<ListEntry> rows;
    rows.reserve(files.size());
    QSet<QString> rowPaths;
    rowPaths.reserve(files.size());
    for (const QString& name : files) {
        const QString path = pathIn(folder_, name);
        // Looks up the current rows, which are still in place, so each file keeps its selection
        // across the refresh.
        const int old = rowOfPath(path);
        rows << ListEntry{name, path, old >= 0 && entries_[old].selected};
        rowPaths.insert(path);
    }
    // Rows added after the folder's files stay, and so do selected files that left the folder
    // (or the filter), so every batch path keeps its row.
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const ListEntry& entry = entries_[i];
        // The test uses the old folderFiles_, which marks where the previous listing ended.
        if (!rowPaths.contains(entry.path) && (i >= folderFiles_ || entry.selected))
            rows << entry;
    }
    folderFiles_ = static_cast<int>(files.size());
    replaceRows(std::move(rows));
}

void BatchList::setSelected(int row, bool selected)
{
    ListEntry& entry = entries_[row];
    // Nothing changes and nothing is told, so selectedCount_ stays exact.
    if (entry.selected == selected)
        return;
    entry.selected = selected;
    selectedCount_ += selected ? 1 : -1;
    if (observer_)
        observer_->selectionChanged(row);
}

void BatchList::appendEntry(const QString& path, bool selected)
{
    // A path that already has a row only gets its selection updated, so no path ever has two rows.
    if (const int row = rowOfPath(path); row >= 0) {
        setSelected(row, selected);
        return;
    }
    // Stored with rowBase_ added, since rowOfPath subtracts it.
    rowOfPath_.insert(path, entries_.size() + rowBase_);
    entries_ << ListEntry{QFileInfo(path).fileName(), path, selected};
    selectedCount_ += selected ? 1 : 0;
}

void BatchList::removeEntry(int row)
{
    const ListEntry& entry = entries_[row];
    selectedCount_ -= entry.selected ? 1 : 0;
    rowOfPath_.remove(entry.path);
    entries_.removeAt(row);
    // A removed folder row moves the end of the folder's rows up by one.
    if (row < folderFiles_)
        --folderFiles_;
    // Removing row 0 shifts every later row down by one, which one step of rowBase_ expresses. Any
    // other row forces each later entry's stored index to be rewritten.
    if (row == 0) {
        ++rowBase_;
    } else {
        for (qsizetype later = row; later < entries_.size(); ++later)
            rowOfPath_[entries_[later].path] = later + rowBase_;
    }
    if (observer_)
        observer_->rowsRemoved(row, row);
}

void BatchList::removeEntries(const QSet<QString>& paths)
{
    QList<int> leaving;
    for (const QString& path : paths) {
        if (const int row = rowOfPath(path); row >= 0)
            leaving << row;
    }
    if (leaving.isEmpty())
        return;
    std::sort(leaving.begin(), leaving.end());
    const int first = leaving.first();
    const int last = leaving.last();
    // lower_bound counts the leaving rows below folderFiles_. Example: folderFiles_ 5 and rows
    // {1,3,7} give 2, so 3 folder rows remain.
    folderFiles_
        -= static_cast<int>(std::lower_bound(leaving.begin(), leaving.end(), folderFiles_) - leaving.begin());
    // Rows side by side leave as one block; rows from all over the list make a new list.
    if (last - first + 1 == leaving.size()) {
        entries_.remove(first, leaving.size());
        reindex();
        if (observer_)
            observer_->rowsRemoved(first, last);
        return;
    }
    QList<ListEntry> rows;
    rows.reserve(entries_.size() - leaving.size());
    qsizetype next = 0;
    // Walks the rows with a cursor into the sorted `leaving`, keeping every row that the cursor
    // does not name.
    for (qsizetype row = 0; row < entries_.size(); ++row) {
        if (next < leaving.size() && leaving[next] == row)
            ++next;
        else
            rows << entries_[row];
    }
    replaceRows(std::move(rows));
}

void BatchList::appendPath(const QString& path)
{
    // The set rejects duplicates in constant time, while paths_ keeps the order of selection.
    if (batchPaths_.contains(path))
        return;
    batchPaths_.insert(path);
    paths_ << path;
}

void BatchList::removePath(const QString& path)
{
    // QSet::remove is true only when the path was present, so indexOf finds it in paths_.
    if (batchPaths_.remove(path))
        paths_.removeAt(paths_.indexOf(path));
}

void BatchList::removePaths(const QSet<QString>& paths)
{
    // When no path overlaps, the list is left alone and paths_ is not scanned.
    if (!batchPaths_.intersects(paths))
        return;
    batchPaths_.subtract(paths);
    paths_.removeIf([&paths](const QString& path) { return paths.contains(path); });
}

void BatchList::removePathAt(qsizetype index)
{
    batchPaths_.remove(paths_[index]);
    paths_.removeAt(index);
}

void BatchList::clearPaths()
{
    paths_.clear();
    batchPaths_.clear();
}

void BatchList::removeNames(const QSet<QString>& names)
{
    names_.removeIf([&names](const QString& name) { return names.contains(name); });
}

void BatchList::replaceRows(QList<ListEntry> rows)
{
    // Takes the rows by value and moves them in; reindex runs before the observer is told, so the
    // observer reads a consistent index.
    entries_ = std::move(rows);
    reindex();
    if (observer_)
        observer_->rowsReplaced();
}

void BatchList::reindex()
{
    // A rebuilt index counts from row 0 again, so rowBase_ returns to zero.
    rowOfPath_.clear();
    rowOfPath_.reserve(entries_.size());
    rowBase_ = 0;
    selectedCount_ = 0;
    for (qsizetype row = 0; row < entries_.size(); ++row) {
        rowOfPath_.insert(entries_[row].path, row);
        selectedCount_ += entries_[row].selected ? 1 : 0;
    }
}

} // namespace orvin
