/*
 * Builds the shared starting point for logic tests. Assets are taken from an assets folder beside
 * the test binary, and the program folder is the temporary folder, with its storage folders
 * created at construction.
 */
#include "support/TestContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvin::test {

QString assetRoot()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
}

TestContext::TestContext()
    : context(ProgramFolders(dir.path(), assetRoot()), port, clock)
{
    context.folders.createStorageFolders();
}

QString TestContext::writeFile(const QString& relative, const QByteArray& content) const
{
    // No separator is added, so `relative` must begin with '/', as in "/memolog.txt".
    const QString path = dir.path() + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orvin::test
