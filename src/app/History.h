#pragma once

#include <QString>
#include <QStringList>

namespace orvin {

// The two short lists of the File menu. Each is shown as at least one entry: an empty list
// is the single caption "Empty".
inline const QString kEmptyEntry = QStringLiteral("Empty");

// Recent files: at most 10, oldest first, no two equal (case-sensitive).
class RecentFiles {
public:
    static constexpr int kLimit = 10;

    // Adds file; with save, rewrites the list file afterwards (to filePath).
    void add(const QString& file, const QString& filePath, bool save);
    bool save(const QString& filePath) const;
    // Adds every field of the file in order, without saving. A missing file changes nothing.
    void load(const QString& filePath);
    void clear() { entries_ = {kEmptyEntry}; }
    const QStringList& entries() const { return entries_; }
    bool isEmpty() const { return entries_ == QStringList{kEmptyEntry}; }

private:
    QStringList entries_{kEmptyEntry};
};

// Path history: folders the person went into, in order, no two equal ignoring case.
class PathHistory {
public:
    // The most entries taken from the history file at start; the rest of a longer file is
    // ignored.
    static constexpr qsizetype kLoadLimit = 1000;

    // Adds the folder and appends it to the history file (whatever Remember Paths says).
    void add(const QString& folder, const QString& filePath);
    bool save(const QString& filePath) const;
    // Takes the fields of the file in order (up to kLoadLimit), with no duplicate test. A
    // missing file changes nothing; returns false when the file could not be read.
    bool load(const QString& filePath);
    void clear() { entries_ = {kEmptyEntry}; }
    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_{kEmptyEntry};
};

} // namespace orvin
