#pragma once

#include <QString>

namespace orvin {

class KeyValueStore;

// Registers share-format files ("*.aes", content type "application/aes") with the
// freedesktop desktop: the icon half is a shared-mime-info package with the file icon, the
// open-command half a desktop entry that opens such files with the program. Both go into the
// person's data folder, and the desktop's databases are refreshed when their tools exist.
struct FileTypeTarget {
    QString dataHome; // $XDG_DATA_HOME, or ~/.local/share
    QString executable; // the running program
    QString fileIcon; // SVG of a protected file
    QString programIcon; // SVG of the program

    // Where the running program registers: the person's data folder and our shipped icons.
    static FileTypeTarget forRunningProgram(const QString& iconFolder);

    // The executable's name without extension, ".", the major version: "orvin.2".
    QString programId() const;
    QString mimePackagePath() const;
    QString fileIconPath() const;
    QString desktopEntryPath() const;
    QString programIconPath() const;
};

inline const QString kShareMimeType = QStringLiteral("application/aes");

// on is the state of an options box: exactly 1 registers, anything else unregisters. The
// outcome is recorded in RegIcon / RegContext ("True" or "False") whatever the desktop did.
void registerFileIcon(const FileTypeTarget& target, KeyValueStore& store, int on);
void registerOpenCommand(const FileTypeTarget& target, KeyValueStore& store, int on);

// The program path as one Exec argument of a desktop entry, quoted and escaped so that no
// character of the path can split it or be read as a field code.
QString desktopExecArgument(const QString& path);

QByteArray mimePackageText();
QByteArray desktopEntryText(const FileTypeTarget& target);

} // namespace orvin
