/*
 * Builds, writes and reads back the settings file: a fixed text of thirteen CR LF lines made from
 * SettingsFileContent. Of that text, only the DefExt and DefFNM fields are parsed again. Text read
 * from disk goes through readTextFile with a 64 KiB cap and then the same parse as text from
 * settingsFileText. That shared parse is what lets a value's round trip be tested without a file.
 */
#include "app/SettingsFile.h"

#include "app/Conversions.h"
#include "app/FieldReader.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

namespace orvin {
namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString dropLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    // Only spaces are dropped; other blanks such as tabs stay.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace

// Thirteen short lines are written; a start-in folder is the longest.
constexpr FieldFileLimits kSettingsFileLimits{64 * 1024, 1024};

SettingsFileKeys parseSettingsFile(const QByteArray& text, bool trimDefExt)
{
    SettingsFileKeys keys;
    for (const QString& field : readFields(text, FieldKind::Text, kSettingsFileLimits.fields)) {
        // A field is matched by its first six characters, and its value starts after the seventh,
        // the "=" that settingsFileText writes. When a key appears twice, the later field wins.
        const QString key = field.left(6);
        if (key == QLatin1String("DefExt")) {
            const QString value = field.mid(7);
            keys.defExt = trimDefExt ? dropLeadingBlanks(value) : value;
        } else if (key == QLatin1String("DefFNM")) {
            keys.defFnm = field.mid(7);
        }
    }
    return keys;
}

std::optional<SettingsFileKeys> readSettingsFile(const QString& path, bool trimDefExt, QString* error)
{
    const auto text = readTextFile(path, kSettingsFileLimits.bytes, error);
    if (!text)
        return std::nullopt;
    return parseSettingsFile(*text, trimDefExt);
}

QByteArray settingsFileText(const SettingsFileContent& c)
{
    const QStringList lines = {
        QStringLiteral(";Orvin Settings"),
        QStringLiteral(";Do Not Remove"),
        c.startInFolder,
        QStringLiteral("DefExt=") + c.defExt,
        QStringLiteral("HstCln=") + flag(c.historyClean),
        QStringLiteral("RemPth=") + flag(c.rememberPaths),
        QStringLiteral("AutShw=") + flag(c.autoShow),
        c.disguiseMethod + QLatin1Char('=')
            + convert::shortestDecimal(convert::numericValue(c.disguiseSeconds)),
        QStringLiteral("SeqLvl=") + c.securityLevel,
        QStringLiteral("DefFNM=") + c.defFnm,
        QStringLiteral("PrsFNM=") + flag(c.preserveName),
        QStringLiteral("PrsChs=") + c.preserveChars,
        QStringLiteral("PrsSep=") + c.preserveSeparator,
    };
    QByteArray text;
    for (const QString& line : lines)
        text += platform::textFileBytes(line) + "\r\n";
    return text;
}

bool writeSettingsFile(const QString& path, const SettingsFileContent& content)
{
    // Saved through saveFileAtomically; the result is whether that succeeded.
    return saveFileAtomically(path, settingsFileText(content));
}

} // namespace orvin
