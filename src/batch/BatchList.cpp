#include "batch/BatchList.h"

#include <QFileInfo>

namespace orvin {

QString BatchList::pathIn(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

int BatchList::rowOfPath(const QString& path) const
{
    for (qsizetype row = 0; row < entries_.size(); ++row) {
        if (entries_[row].path == path)
            return static_cast<int>(row);
    }
    return -1;
}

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
    if (!carried.isEmpty()) {
        names_.clear();
        for (const ListEntry& entry : std::as_const(carried))
            names_ << entry.name;
    }
    folder_ = folder;
    entries_.clear();
    refresh(files);
    for (ListEntry entry : std::as_const(carried)) {
        // A carried file of the new folder shows once, as the folder's own row.
        const int row = rowOfPath(entry.path);
        if (row >= 0) {
            entries_[row].selected = true;
            continue;
        }
        entry.selected = true;
        entries_ << entry;
    }
}

void BatchList::refresh(const QStringList& files)
{
    QList<ListEntry> rows;
    QStringList rowPaths;
    for (const QString& name : files) {
        const QString path = pathIn(folder_, name);
        const int old = rowOfPath(path);
        rows << ListEntry{name, path, old >= 0 && entries_[old].selected};
        rowPaths << path;
    }
    // Rows added after the folder's files stay, and so do selected files that left the folder
    // (or the filter), so every batch path keeps its row.
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const ListEntry& entry = entries_[i];
        if (!rowPaths.contains(entry.path) && (i >= folderFiles_ || entry.selected))
            rows << entry;
    }
    entries_ = rows;
    folderFiles_ = static_cast<int>(files.size());
}

void BatchList::appendEntry(const QString& path, bool selected)
{
    entries_ << ListEntry{QFileInfo(path).fileName(), path, selected};
}

void BatchList::appendPath(const QString& path)
{
    if (!inBatch(path))
        paths_ << path;
}

} // namespace orvin
