#pragma once

#include <QHash>
#include <QList>
#include <QSet>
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

// Told of the row changes a view cannot find out by itself, once each has happened. Rows
// appended at the end are not told: a view finds them when it next shows the list.
class BatchListObserver {
public:
    virtual void rowsRemoved(int first, int last) = 0;
    virtual void rowsReplaced() = 0;
    virtual void selectionChanged(int row) = 0;

protected:
    ~BatchListObserver() = default;
};

// The three batch lists, kept in step: the visible file list (a row is in the batch exactly
// when it is selected), the batch paths in the order of selection, and the names of the batch
// entries carried across folder changes. Rows and batch paths are indexed by path, so a batch
// of many thousand files is built and taken apart in time that grows with its size.
class BatchList {
public:
    BatchList() = default;
    // A copy has the rows, not the view that watches the original; a list given other rows
    // keeps its view, told that every row changed.
    BatchList(const BatchList& other);
    BatchList& operator=(const BatchList& other);

    void setObserver(BatchListObserver* observer) { observer_ = observer; }

    const QList<ListEntry>& entries() const { return entries_; }
    const QStringList& paths() const { return paths_; }
    const QStringList& names() const { return names_; }
    const QString& folder() const { return folder_; }
    qsizetype selectedCount() const { return selectedCount_; }

    // The folder's own path for a name: a root folder gets no second separator.
    static QString pathIn(const QString& folder, const QString& name);

    bool inBatch(const QString& path) const { return batchPaths_.contains(path); }
    int rowOfPath(const QString& path) const;
    int rowOfName(const QString& name) const;

    // Shows another folder: the selected rows are carried over, after the new folder's files.
    void changeFolder(const QString& folder, const QStringList& files);
    // The folder's files written over the first rows again (a refresh of the same folder).
    void refresh(const QStringList& files);

    void setSelected(int row, bool selected);
    // A row for a path no row shows yet.
    void appendEntry(const QString& path, bool selected);
    void removeEntry(int row);
    // Removes the rows whose paths are given, in one pass.
    void removeEntries(const QSet<QString>& paths);
    // The row's path was a file of the folder shown (not one carried in or added).
    bool isFolderFile(int row) const { return row < folderFiles_; }

    void appendPath(const QString& path);
    void removePath(const QString& path);
    void removePaths(const QSet<QString>& paths);
    void removePathAt(qsizetype index);
    void clearPaths();
    void appendName(const QString& name) { names_.append(name); }
    // Every entry equal to one of the names leaves.
    void removeNames(const QSet<QString>& names);
    void removeFirstName(const QString& name) { names_.removeOne(name); }
    void clearNames() { names_.clear(); }

private:
    void replaceRows(QList<ListEntry> rows);
    void reindex();

    QList<ListEntry> entries_;
    // The row of each path, counted from the first row the index was built with: rows taken
    // off the top (as a run with "Delete when Done" does, file after file) only move rowBase_.
    QHash<QString, qsizetype> rowOfPath_;
    qsizetype rowBase_ = 0;
    qsizetype selectedCount_ = 0;
    QStringList paths_;
    QSet<QString> batchPaths_;
    QStringList names_;
    QString folder_;
    int folderFiles_ = 0;
    BatchListObserver* observer_ = nullptr;
};

} // namespace orvin
