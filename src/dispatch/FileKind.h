#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvin {

struct AppContext;

// What a file is, as the engine, the batch, the monitor, the viewers and orvin-cli see it.
enum class FileKind {
    Plain, // its name marks no protected file
    Level, // protected at a security level
    ShareFormat, // ".aes": the level High with the share key
    Strong, // the strong format, by its header
    DamagedStrong, // a strong file whose header is not intact: never handed to the levels
};

// The extensions that mark a protected file in this program folder: the share format's, the
// strong format's, the protected extension in force and every default extension the folder
// has used before. A file keeps its kind when the default changes: protecting it again would
// undo the first protect (the same password and date give the same key) and leave its plain
// content in the Data folder.
class ProtectedExtensions {
public:
    explicit ProtectedExtensions(QStringList extensions);
    static ProtectedExtensions of(AppContext& context);

    bool contains(const QString& extension) const;

private:
    QStringList extensions_;
};

// How many bits of the first eight bytes differ from the strong format's mark; a start shorter
// than the mark counts its missing bytes' bits as differing.
int bitsFromStrongMark(const QByteArray& start);

// What the first bytes say, whatever the name: the strong format, a damaged strong header
// (within a few bits of the mark), or bytes of the levels, which carry no mark of their own.
FileKind kindByContent(const QByteArray& start);

// What a file is: its name says whether it is protected (plain otherwise), its first bytes
// which reader takes it. A file named ".orv" is a strong file, damaged when its mark is not
// intact. `start`: at least the first eight bytes when the file has them.
FileKind kindOf(const QString& path, const QByteArray& start, const ProtectedExtensions& extensions);

// The first bytes of a file, as many as kindOf looks at; empty when it cannot be read.
QByteArray fileStart(const QString& path);

// The same for a file on disk, its first bytes read (a file that cannot be read is judged by
// its name alone).
FileKind kindOfFile(AppContext& context, const QString& path);

// Whether the name alone marks a protected file: for lists, where reading every file would cost
// too much.
bool isProtectedName(AppContext& context, const QString& path);

} // namespace orvin
