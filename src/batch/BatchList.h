#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvin {

// One row of the visible file list. A row carried in from an earlier folder keeps the full
// path it was selected with, so its path never depends on the folder now shown.
struct ListEntry {
    QString name;
    QString path;
    bool selected = false;
};

// The three batch lists, kept in step: the visible file list (a row is in the batch exactly
// when it is selected), the batch paths in the order of selection, and the names of the batch
// entries carried across folder changes.
class BatchList {
public:
    const QList<ListEntry>& entries() const { return entries_; }
    const QStringList& paths() const { return paths_; }
    const QStringList& names() const { return names_; }
    const QString& folder() const { return folder_; }

    // The folder's own path for a name: a root folder gets no second separator.
    static QString pathIn(const QString& folder, const QString& name);

    bool inBatch(const QString& path) const { return paths_.contains(path); }
    int rowOfPath(const QString& path) const;
    int rowOfName(const QString& name) const;

    // Shows another folder: the selected rows are carried over, after the new folder's files.
    void changeFolder(const QString& folder, const QStringList& files);
    // The folder's files written over the first rows again (a refresh of the same folder).
    void refresh(const QStringList& files);

    void setSelected(int row, bool selected) { entries_[row].selected = selected; }
    void appendEntry(const QString& path, bool selected);
    void removeEntry(int row) { entries_.removeAt(row); }
    // The row's path was a file of the folder shown (not one carried in or added).
    bool isFolderFile(int row) const { return row < folderFiles_; }

    void appendPath(const QString& path);
    void removePath(const QString& path) { paths_.removeAll(path); }
    void removePathAt(qsizetype index) { paths_.removeAt(index); }
    void clearPaths() { paths_.clear(); }
    void appendName(const QString& name) { names_.append(name); }
    void removeName(const QString& name) { names_.removeAll(name); }
    void removeFirstName(const QString& name) { names_.removeOne(name); }
    void clearNames() { names_.clear(); }

private:
    QList<ListEntry> entries_;
    QStringList paths_;
    QStringList names_;
    QString folder_;
    int folderFiles_ = 0;
};

} // namespace orvin
