#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvin::test {

// A file name as a person meets it: other scripts, bytes from old archives and other systems
// that are not UTF-8, a control character. `bytes` is the name as the file system holds it.
struct OddName {
    const char* name;
    QByteArray bytes;
};

QList<OddName> oddFileNames();

// Files and folders made and read by their bytes, below folders of the test's own.
QByteArray bytesOf(const QString& path); // a path as the program holds it, as bytes
void writeRawFile(const QByteArray& path, const QByteArray& content);
QByteArray readRawFile(const QByteArray& path);
bool rawExists(const QByteArray& path);
// The names in a folder, sorted, without "." and "..".
QList<QByteArray> rawNamesIn(const QByteArray& folder);
// Removes a folder and all it holds, by bytes: Qt's own removal misses the odd names.
void removeRawTree(const QByteArray& folder);

} // namespace orvin::test
