/*
 * Moves the options dialog's values between the persisted settings and OptionsFields. loadOptions
 * fills the fields from the settings file's DefFNM line and the key-value store, using defaults
 * where stored values are empty. refusedField checks the two name settings. updateOptions then
 * writes the store, the file-type registration, the settings file, the in-memory AppSettings and
 * the counter file, all from the same fields. A failed write does not stop the later steps; each
 * target that fails adds one status line naming its path.
 */
#include "app/OptionsModel.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/DefaultExtensions.h"
#include "app/FileTypeRegistration.h"
#include "app/Messages.h"
#include "app/NameSettings.h"
#include "app/SettingsFile.h"
#include "app/StartFolder.h"
#include "app/StoreNames.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <limits>

namespace orvin {
namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool numericFlag(const QString& text)
{
    // Any text whose numeric value is nonzero counts as on, so "1" and "2" both read as true.
    return convert::numericValue(text) != 0;
}

// The numeric value of a box, rounded, held in the 16 bits the settings record gives it.
qint16 boxToInt16(const QString& text)
{
    // Clamped before the cast, so "40000" becomes 32767 instead of wrapping to a negative number.
    const qint64 value = convert::roundHalfEven(convert::numericValue(text));
    return static_cast<qint16>(
        std::clamp<qint64>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

void reportIfFailed(AppContext& context, bool saved, const QString& path)
{
    if (!saved)
        context.status.appendStatus(text::kWriteFailed + path);
}

} // namespace

// Listed in the order the combo box shows them; the first entry equals kDefaultExtension.
const QStringList& defaultExtensionChoices()
{
    // Built once on the first call and returned by reference, so every caller shares the same
    // list.
    static const QStringList choices = {QStringLiteral("meo"), QStringLiteral("mss"), QStringLiteral("4meo"),
        QStringLiteral("moo"), QStringLiteral("moo4"), QStringLiteral("imeo"), QStringLiteral("pxp"),
        QStringLiteral("xpp"), QStringLiteral("pes02"), QStringLiteral("dat02"), QStringLiteral("meo02"),
        QStringLiteral("pss02"), QStringLiteral("pxp02"), QStringLiteral("xpp02")};
    return choices;
}

const QStringList& defaultLevelChoices()
{
    static const QStringList choices
        = {QStringLiteral("High+"), QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low")};
    return choices;
}

OptionsFields loadOptions(AppContext& context)
{
    KeyValueStore& store = context.store;
    OptionsFields fields;
    // The file's DefExt line would be replaced at once by the extension in use, so only its
    // DefFNM line is taken.
    if (const auto file = readSettingsFile(context.settingsFilePath(), false); file && file->defFnm)
        fields.fileName = *file->defFnm;

    fields.startInFolder = store.getAppValue(names::StartupFolder);
    // An empty stored folder falls back to defaultStartFolder rather than leaving the box empty.
    if (fields.startInFolder.isEmpty())
        fields.startInFolder = defaultStartFolder();
    fields.historyClean = numericFlag(store.getAppValue(names::HistoryClean));
    fields.cleanPaths = numericFlag(store.getAppValue(names::RememberPaths));
    fields.autoShow = numericFlag(store.getAppValue(names::AutoShow));
    const QString inUse = context.settings.defExt;
    // Shows the extension in force in AppSettings, not the stored DefaultExt; an empty one shows
    // "meo".
    fields.defaultExt = inUse.isEmpty() ? QStringLiteral("meo") : inUse;
    fields.idleSeconds
        = convert::shortestDecimal(convert::numericValue(store.getAppValue(names::DisguiseTimer)));
    const QString level = store.getAppValue(names::DefaultLevel);
    // An empty DefaultLevel shows "High".
    fields.defaultLevel = level.isEmpty() ? QStringLiteral("High") : level;
    fields.fileSerial = store.getAppValue(names::FileCount);
    // The store's DefName is used only when the settings file gave no DefFNM or an empty one.
    if (fields.fileName.isEmpty())
        fields.fileName = store.getAppValue(names::DefName);
    // Any stored method other than exactly "Note", including an empty one, selects Exit Program.
    fields.noteMethod = store.getAppValue(names::DisguiseMethod) == QLatin1String("Note");
    fields.preserveName = numericFlag(store.getAppValue(names::PrsrvName));
    fields.preserveChars
        = convert::shortestDecimal(convert::numericValue(store.getAppValue(names::PrsrvChars)));
    fields.preserveSeparator = store.getAppValue(names::PrsrvSep);
    fields.registerIcon = convert::toBoolean(store.getAppValue(names::RegIcon));
    // Shell is written only by this dialog; until then RegContext tells whether the open
    // command is registered, so that Update does not remove what nobody switched off.
    const QString shell = store.getAppValue(names::Shell);
    fields.openWith
        = shell.isEmpty() ? convert::toBoolean(store.getAppValue(names::RegContext)) : numericFlag(shell);
    context.markActivity();
    return fields;
}

QString idleSecondsRule(const QString& text)
{
    // For example, "-5" becomes "0", while "12" is returned as typed.
    return convert::numericValue(text) < 0 ? QStringLiteral("0") : text;
}

std::optional<QString> refusedField(const OptionsFields& fields)
{
    // The extension is checked before the separator, so when both are bad only the extension's
    // message is returned.
    if (const auto problem = nameSettingProblem(NameSetting::Extension, fields.defaultExt))
        return text::badNameSetting(QStringLiteral("Default Extension"), *problem);
    // No separator at all is the default.
    if (const auto problem = nameSettingProblem(NameSetting::Separator, fields.preserveSeparator))
        return text::badNameSetting(QStringLiteral("separator"), *problem);
    return std::nullopt;
}

void updateOptions(AppContext& context, const OptionsFields& f, const FileTypeTarget& fileType)
{
    // The same Note or Exit text goes to both the store and the settings file.
    const QString method = f.noteMethod ? QStringLiteral("Note") : QStringLiteral("Exit");

    KeyValueStore& store = context.store;
    const QList<QPair<QString, QString>> values = {
        {names::StartupFolder, f.startInFolder},
        {names::DefaultExt, f.defaultExt},
        {names::HistoryClean, flag(f.historyClean)},
        {names::RememberPaths, flag(f.cleanPaths)},
        {names::AutoShow, flag(f.autoShow)},
        {names::DisguiseMethod, method},
        {names::DisguiseTimer, f.idleSeconds.trimmed()},
        {names::DefaultLevel, f.defaultLevel},
        {names::FileCount, f.fileSerial.trimmed()},
        {names::DefName, f.fileName},
        {names::PrsrvName, flag(f.preserveName)},
        {names::PrsrvChars, f.preserveChars},
        {names::PrsrvSep, f.preserveSeparator},
        {names::RegIcon, flag(f.registerIcon)},
        {names::Shell, flag(f.openWith)},
    };
    bool stored = true;
    for (const auto& [name, value] : values) {
        store.setAppValue(name, value);
        // stored turns false at the first failed save and stays false, so several failed values
        // give a single status line.
        stored = stored && !store.lastSaveFailed();
    }
    reportIfFailed(context, stored, store.filePath());
    // Runs even when the store writes failed.
    rememberDefaultExtension(store, f.defaultExt);

    // Both registration halves are called every time, with 1 or 0 taken from the boxes.
    registerFileIcon(fileType, store, f.registerIcon ? 1 : 0);
    registerOpenCommand(fileType, store, f.openWith ? 1 : 0);

    SettingsFileContent content;
    content.startInFolder = f.startInFolder;
    content.defExt = f.defaultExt;
    content.historyClean = f.historyClean;
    content.rememberPaths = f.cleanPaths;
    content.autoShow = f.autoShow;
    content.disguiseMethod = method;
    content.disguiseSeconds = f.idleSeconds;
    content.securityLevel = f.defaultLevel;
    content.defFnm = f.fileName;
    content.preserveName = f.preserveName;
    content.preserveChars = f.preserveChars;
    content.preserveSeparator = f.preserveSeparator;
    reportIfFailed(
        context, writeSettingsFile(context.settingsFilePath(), content), context.settingsFilePath());

    AppSettings& settings = context.settings;
    settings.defFnm = f.fileName;
    settings.defExt = f.defaultExt;
    // Only the in-memory settings get the boxes as 16-bit numbers; the store and the settings file
    // keep the text.
    settings.disguiseTimer = boxToInt16(f.idleSeconds);
    settings.securityLevel = f.defaultLevel;
    context.markActivity();
    settings.prsrvName = f.preserveName;
    settings.prsrvChars = boxToInt16(f.preserveChars);
    settings.prsrvSep = f.preserveSeparator;

    // The serial is trimmed, encoded with ansi::encode, ended with CR LF and written over the
    // whole counter file.
    reportIfFailed(context,
        saveFileAtomically(context.counterFilePath(), ansi::encode(f.fileSerial.trimmed()) + "\r\n"),
        context.counterFilePath());
}

} // namespace orvin
