#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvin {

struct AppContext;
struct FileTypeTarget;

// The fields of the options dialog, as the person sees and edits them.
struct OptionsFields {
    QString startInFolder; // Text1
    bool historyClean = false; // Check1(0)
    bool cleanPaths = false; // Check1(1): clean the path history on exit
    bool autoShow = false; // Check1(2)
    QString defaultLevel = QStringLiteral("Low"); // Combo2
    bool noteMethod = true; // Option1(0) "Notepad"; Option1(1) "Exit Program" otherwise
    QString idleSeconds; // Text2
    QString defaultExt = QStringLiteral("meo"); // Combo1
    QString fileSerial; // Text3
    QString fileName; // Text4
    bool preserveName = false; // Check2
    QString preserveChars; // Text5
    QString preserveSeparator; // Text6
    bool registerIcon = false; // Check4(0)
    bool openWith = false; // Check4(1)
};

// The lists of the two combo boxes, in their order.
const QStringList& defaultExtensionChoices();
const QStringList& defaultLevelChoices();

// The dialog's load: the settings file, then the store.
OptionsFields loadOptions(AppContext& context);

// The idle-seconds box: a negative number becomes "0"; anything else stays as typed.
QString idleSecondsRule(const QString& text);

// The first field whose value may not be stored, with the message that says so.
std::optional<QString> refusedField(const OptionsFields& fields);

// Update: the store values, the file-type registration halves, the settings file, the
// in-memory settings and the counter file, in that order. The fields must have passed
// refusedField.
void updateOptions(AppContext& context, const OptionsFields& fields, const FileTypeTarget& fileType);

} // namespace orvin
