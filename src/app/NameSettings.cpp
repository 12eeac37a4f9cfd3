#include "app/NameSettings.h"

#include "app/AppContext.h"
#include "app/DefaultExtensions.h"
#include "app/Messages.h"

namespace orvin {
namespace {

bool isControl(QChar ch)
{
    const char16_t code = ch.unicode();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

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
    for (const QChar ch : value) {
        if (ch == QLatin1Char('/'))
            return QStringLiteral("it holds \"/\"");
        if (isControl(ch))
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
