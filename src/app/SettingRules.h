#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvin {

// What a stored value may hold, for every name the program reads: one table, whose rules are
// the checks the rest of the program uses for the same values (nameSettingProblem for the
// parts of a protected file's name, the levels of the level menu, the unlock word's rule...).
struct SettingCheck {
    // The value as it is to be stored: a level or a word in the program's own spelling, a
    // number without blanks, a folder or file as an absolute path.
    QString value;
    // Why the program cannot use the value, as the end of a sentence; empty when it can.
    QString problem;
    // The settings-file key that holds the value too and wins over the store at start
    // ("DefExt", "DefFNM"); empty for the names only the store holds.
    QString settingsFileKey;
};

// Nothing when the program never reads `name`.
std::optional<SettingCheck> checkSetting(const QString& name, const QString& value);

// The names the program reads, in the table's order.
QStringList readSettingNames();

} // namespace orvin
