/*
 * Keeps one static table that pairs each stored setting name with a rule that checks a value and
 * may respell it into the program's own spelling. Rules are made by wrapping smaller rules. A
 * value can therefore pass several checks in turn: a name part, for example, is checked and then
 * round-tripped through the settings file. checkSetting runs the rule of the first entry with the
 * exact name on a copy of the value. It hands back that copy as the rule left it, together with
 * any problem.
 */
#include "app/SettingRules.h"

#include "app/NameSettings.h"
#include "app/SettingsFile.h"
#include "app/StoreNames.h"
#include "disguise/UnlockWord.h"
#include "engine/KeyMaterial.h"
#include "engine/SecurityLevel.h"
#include "platform/FileSystem.h"
#include "run/ProtectedNames.h"

#include <QRegularExpression>

#include <functional>
#include <limits>

namespace orvin {
namespace {

// Checks the value, which it may respell; returns the problem, or an empty text.
using Rule = std::function<QString(QString& value)>;

// settingsFileKey is set only for the two names the settings file also holds, and it is passed on
// unchanged into SettingCheck.
struct Entry {
    QString name;
    Rule rule;
    QString settingsFileKey = {};
};

// Joins the words as in a sentence: {Auto, Manual, None} gives "Auto, Manual or None"; one word
// gives itself, and no words give empty text.
QString listed(const QStringList& words)
{
    return words.size() < 2
        ? words.join(QString())
        : words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

Rule oneOf(const QStringList& words)
{
    // Matches without regard to case and respells the value to the listed form, so "true" becomes
    // "True"; the first match in list order wins.
    return [words](QString& value) -> QString {
        for (const QString& word : words) {
            if (value.compare(word, Qt::CaseInsensitive) == 0) {
                value = word;
                return QString();
            }
        }
        return QStringLiteral("it takes ") + listed(words);
    };
}

Rule flag()
{
    return oneOf({QStringLiteral("0"), QStringLiteral("1")});
}

Rule wholeNumber(qint64 most)
{
    return [most](QString& value) -> QString {
        const QString digits = value.trimmed();
        // At most 18 digits and no sign, so toLongLong cannot overflow before the bound is
        // checked; blanks around the digits were trimmed first.
        bool ok = QRegularExpression(QStringLiteral("^[0-9]{1,18}$")).match(digits).hasMatch();
        const qint64 number = digits.toLongLong();
        if (!ok || number > most)
            return QStringLiteral("it takes a whole number from 0 to ") + QString::number(most);
        // Stored without blanks or leading zeros: " 007" becomes "7".
        value = QString::number(number);
        return QString();
    };
}

Rule shortNumber()
{
    // The bound is 32767, the largest qint16.
    return wholeNumber(std::numeric_limits<qint16>::max());
}

// Nothing stored reads as the program's default.
Rule orNothing(const Rule& rule)
{
    return [rule](QString& value) -> QString {
        if (value.isEmpty())
            return QString();
        const QString problem = rule(value);
        // A problem gets " (or nothing)" appended, so the message also offers the empty value that
        // passes.
        return problem.isEmpty() ? problem : problem + QStringLiteral(" (or nothing)");
    };
}

Rule existing(bool folder)
{
    return [folder](QString& value) -> QString {
        if (folder ? !platform::isFolder(value) : !platform::isFile(value))
            return folder ? QStringLiteral("it takes a folder that exists")
                          : QStringLiteral("it takes a file that exists");
        value = platform::absolutePath(value);
        return QString();
    };
}

Rule partOfNames(NameSetting setting)
{
    return [setting](QString& value) -> QString {
        const auto problem = nameSettingProblem(setting, value);
        return problem ? QStringLiteral("it cannot be part of a file name: ") + *problem : QString();
    };
}

// The settings file is read field by field, split at commas, unquoted and, for DefExt, with
// the leading blanks dropped: a value it would read back otherwise cannot be held there.
Rule heldBySettingsFile(const QString& key, const Rule& rule)
{
    return [key, rule](QString& value) -> QString {
        const QString problem = rule(value);
        if (!problem.isEmpty())
            return problem;
        SettingsFileContent content;
        // Any key other than "DefExt" is treated as DefFNM.
        const bool extension = key == QLatin1String("DefExt");
        (extension ? content.defExt : content.defFnm) = value;
        // Puts the value into an otherwise default file text and parses it back with DefExt's
        // leading blanks dropped, as at start. Any difference means the file would not give this
        // value back.
        const SettingsFileKeys read = parseSettingsFile(settingsFileText(content), true);
        if ((extension ? read.defExt : read.defFnm) != value)
            return QStringLiteral(
                "the settings file cannot hold it as it is (a comma, a double quote or a blank "
                "at the start)");
        return QString();
    };
}

const std::vector<Entry>& table()
{
    using namespace names;
    const Rule anyText = [](QString&) { return QString(); };
    // Built on the first call and shared by every later call; this order is the order
    // readSettingNames returns.
    static const std::vector<Entry> entries = {
        {StartupFolder, orNothing(existing(true))},
        {DisguiseMethod, oneOf({QStringLiteral("Note"), QStringLiteral("Exit")})},
        {DisguiseTimer, shortNumber()},
        {HistoryClean, flag()},
        {RememberPaths, flag()},
        {AutoShow, flag()},
        {ConfirmDelete, flag()},
        {DefaultExt, heldBySettingsFile(QStringLiteral("DefExt"), partOfNames(NameSetting::Extension)),
            QStringLiteral("DefExt")},
        {DefaultLevel, orNothing(oneOf(level::menuLevels()))},
        {FileCount, wholeNumber(ProtectedNameSequence::kMaxCounter)},
        {DefName, heldBySettingsFile(QStringLiteral("DefFNM"), partOfNames(NameSetting::Separator)),
            QStringLiteral("DefFNM")},
        {PrsrvName, flag()},
        {PrsrvChars, orNothing(shortNumber())},
        {PrsrvSep, partOfNames(NameSetting::Separator)},
        {memolog, oneOf({QStringLiteral("Auto"), QStringLiteral("Manual"), QStringLiteral("None")})},
        {DefaultBG, orNothing(existing(false))},
        {InfoBoxPos,
            [](QString& value) -> QString {
                // Takes two signed numbers of up to six digits joined by one comma, with no
                // blanks; the value is not respelled.
                const bool ok = QRegularExpression(QStringLiteral("^-?[0-9]{1,6},-?[0-9]{1,6}$"))
                                    .match(value)
                                    .hasMatch();
                return ok ? QString() : QStringLiteral("it takes a position X,Y in whole numbers");
            }},
        {RegIcon,
            oneOf(
                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("True"), QStringLiteral("False")})},
        {Shell, flag()},
        {RegContext, oneOf({QStringLiteral("True"), QStringLiteral("False")})},
        {HelpRead, wholeNumber(std::numeric_limits<qint32>::max())},
        {ProductVersion, anyText},
        {MonitorWatch, orNothing(existing(true))},
        {IsfKey, orNothing([](QString& value) -> QString {
             // Passes only when isfKeyText returns the value unchanged.
             return isfKeyText(value) == value
                 ? QString()
                 : QStringLiteral("it takes a key of at least %1 characters").arg(kIsfKeyLength);
         })},
        {MemoLogOpen, orNothing(oneOf({QStringLiteral("1")}))},
        {UnlockWord,
            [](QString& value) -> QString {
                // Empty text passes; it stands for the default unlock word named in the message.
                return value.isEmpty() || isUsableUnlockWord(value)
                    ? QString()
                    : QStringLiteral("it takes a word of one to four letters (or nothing, for \"")
                        + kDefaultUnlockWord + QStringLiteral("\")");
            }},
    };
    return entries;
}

} // namespace

std::optional<SettingCheck> checkSetting(const QString& name, const QString& value)
{
    for (const Entry& entry : table()) {
        // Names compare case-sensitively; a name not in the table gives nothing.
        if (entry.name != name)
            continue;
        // The rule works on check.value, so the caller gets the value as the rule left it, next to
        // any problem.
        SettingCheck check{value, {}, entry.settingsFileKey};
        check.problem = entry.rule(check.value);
        return check;
    }
    return std::nullopt;
}

QStringList readSettingNames()
{
    QStringList names;
    for (const Entry& entry : table())
        names << entry.name;
    return names;
}

} // namespace orvin
