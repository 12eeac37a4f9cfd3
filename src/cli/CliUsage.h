#pragma once

#include <QString>

namespace orvin::cli {

// What the usage lines alone do not say: where the password comes from, the levels, the
// program folder and the exit codes.
inline const QString kUsageNotes = QStringLiteral(
    "The password comes from the environment variable ORVIN_PASSWORD or, with --password-stdin,\n"
    "from the first line of standard input; never from the command line.\n"
    "Levels (any letter case): Low, Med, High, High+; with --key-file: High, Uigh, Vigh.\n"
    "--home DIR works in the program folder DIR instead of the desktop program's own.\n"
    "-- ends the options: every word after it is a FILE, even one that starts with -.\n"
    "protect and restore go on past a file that fails, name it, and exit 1 at the end; each\n"
    "file written is also shown as SOURCE -> OUTPUT.\n"
    "set takes the names the program reads, each value checked; DefaultExt and DefName are\n"
    "written to Config/orvin.cfg too, which holds them at start.\n"
    "Exit codes: 0 success, 1 an operation failed or a setting was refused, 2 a usage error.\n");

} // namespace orvin::cli
