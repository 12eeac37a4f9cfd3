#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace orvin::test {

// A small folder tree for the search tests, in a temporary folder: names that differ only in
// case, names without ".", a double extension, a link to a file and a link that loops back to
// a parent folder.
struct SearchTree {
    SearchTree();

    QString root() const { return dir.path(); }
    // Full paths of relative ones.
    QStringList paths(const QStringList& relative) const;
    // Relative paths of full ones.
    QStringList relative(const QStringList& paths) const;

    QTemporaryDir dir;
};

// Creates empty files (folders as needed) below root.
void writeFiles(const QString& root, const QStringList& relative);

} // namespace orvin::test
