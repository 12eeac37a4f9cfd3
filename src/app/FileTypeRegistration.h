#pragma once

#include <QString>
#include <QStringList>

namespace orvin {

class KeyValueStore;

// Registers share-format files ("*.aes", content type "application/aes") with the
// freedesktop desktop: the icon half is a shared-mime-info package with the file icon, the
// open-command half a desktop entry that opens such files with the program. Both go into the
// person's data folder, and the desktop's databases are refreshed when their tools exist.
//
// An installed program (a package, "cmake --install") already brings the type, its icon and a
// desktop entry that opens it; then the person's data folder gets nothing (what an earlier run
// put there is removed), so the menu and "Open with" show the program once and removing the
// package leaves nothing behind. The open-command half off then lists the installed entry
// under the removed associations of the person's mimeapps.list, which the desktop honours;
// the type and its icon stay, as they belong to the system.
struct FileTypeTarget {
    QString dataHome; // $XDG_DATA_HOME, or ~/.local/share
    QStringList dataDirs; // $XDG_DATA_DIRS, or /usr/local/share and /usr/share
    QString configHome; // $XDG_CONFIG_HOME, or ~/.config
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
    QString mimeAppsListPath() const;

    // The installed desktop entry and MIME package, found as the desktop finds them (the
    // person's data folder first, then the system's), or empty when there is none.
    QString installedDesktopEntry() const;
    QString installedMimePackage() const;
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
