/*
 * Builds the search tests' tree on disk. writeFiles creates one-byte files below a root, the
 * constructor lays out the tree and adds two symbolic links, and paths() and relative() convert
 * between names relative to the root and full paths.
 */
#include "support/SearchTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvin::test {

void writeFiles(const QString& root, const QStringList& relative)
{
    for (const QString& name : relative) {
        // A name may hold subfolders, as in "docs/deeper/REPORT.doc". mkpath makes any missing
        // parent folders first.
        const QString path = root + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A file that cannot be opened is skipped without a report. The rest hold the single byte
        // "x".
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
}

SearchTree::SearchTree()
{
    writeFiles(root(),
        {QStringLiteral("Report.DOC"), QStringLiteral("report1.doc"), QStringLiteral("README"),
            QStringLiteral("readme.md"), QStringLiteral("Dockerfile"), QStringLiteral("archive.tar.gz"),
            QStringLiteral("docs/manual.doc"), QStringLiteral("docs/Doctor.txt"),
            QStringLiteral("docs/deeper/REPORT.doc")});
    // A symbolic link under docs that points at a file in the root.
    QFile::link(root() + QStringLiteral("/Report.DOC"), root() + QStringLiteral("/docs/shortcut-report.doc"));
    // Points back at the root, so a search that follows links would descend
    // docs/deeper/loop/docs/deeper/loop/… without end.
    QFile::link(root(), root() + QStringLiteral("/docs/deeper/loop"));
}

QStringList SearchTree::paths(const QStringList& relative) const
{
    QStringList full;
    for (const QString& path : relative)
        full << root() + QLatin1Char('/') + path;
    return full;
}

QStringList SearchTree::relative(const QStringList& paths) const
{
    QStringList names;
    for (const QString& path : paths)
        names << QDir(root()).relativeFilePath(path);
    return names;
}

} // namespace orvin::test
