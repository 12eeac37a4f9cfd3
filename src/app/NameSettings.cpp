#include "app/NameSettings.h"

#include "app/AppContext.h"
#include "app/DefaultExtensions.h"
#include "app/Messages.h"
#include "app/PrintableText.h"

namespace orvin {
namespace {

void fallBack(AppContext& context, NameSetting setting, const QString& name, QString& value)
{
    if (!nameSettingProblem(setting, value))
        return;
    const QString fallback = nameSettingDefault(setting);
    context.status.appendStatus(text::settingFallback(name, value, fallback));
    value = fallback;
}

} // namespace

std::optional<QString> nameSettingProblem(NameSetting setting, const QString& value)
{
    if (setting == NameSetting::Extension && value.isEmpty())
        return QStringLiteral("it is empty");
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return QStringLiteral("it is \"") + value + QStringLiteral("\"");
    // The extension is what follows the last "." of a protected file's name: one inside it
    // would leave the program's own files unrecognised.
    if (setting == NameSetting::Extension && value.contains(u'.'))
        return QStringLiteral("it holds \".\"");
    for (const QChar ch : value) {
        if (ch == QLatin1Char('/'))
            return QStringLiteral("it holds \"/\"");
        if (isControlCharacter(ch))
            return QStringLiteral("it holds a control character");
    }
    // The extension is what follows the last "." of a name: one holding a "." would be read
    // back as another extension, and its files no longer taken for protected ones.
    if (setting == NameSetting::Extension && value.contains(QLatin1Char('.')))
        return QStringLiteral("it holds \".\"");
    return std::nullopt;
}

QString nameSettingDefault(NameSetting setting)
{
    return setting == NameSetting::Extension ? kDefaultExtension : QString();
}

void applyNameSettingFallbacks(AppContext& context)
{
    fallBack(context, NameSetting::Extension, QStringLiteral("DefExt"), context.settings.defExt);
    fallBack(context, NameSetting::Separator, QStringLiteral("PrsrvSep"), context.settings.prsrvSep);
    rememberDefaultExtension(context.store, context.settings.defExt);
}

} // namespace orvin
