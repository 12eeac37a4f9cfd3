#pragma once

#include <QString>
#include <QStringList>

namespace orvin {

// What the desktop program was started with:
//   orvin [--home DIR] [FILE...]     orvin --help     orvin --version
// The files are what a file manager passes on a double click (a path, or a file:// address);
// they join the batch as "&Open" would add them.
struct DesktopCommandLine {
    QString home; // the program folder to work in; empty: the usual one
    QStringList files; // absolute paths, in the order given
    bool help = false;
    bool version = false;
    QString error; // the first usage error, said in one line; only --help and --version still act
};

// The first entry of `arguments` is the program. Relative paths are taken from
// `currentFolder`. Qt's own options ("-platform", "-style") are errors here: read the list
// QApplication leaves, once it has taken them.
DesktopCommandLine parseDesktopCommandLine(const QStringList& arguments, const QString& currentFolder);

// The text of "--help".
QString desktopUsage();

} // namespace orvin
