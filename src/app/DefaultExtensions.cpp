#include "app/DefaultExtensions.h"

#include "app/NameSettings.h"
#include "app/StoreNames.h"
#include "platform/KeyValueStore.h"

namespace orvin {
namespace {

// No extension holds "/" (nameSettingProblem refuses it), so it can stand between them.
constexpr QChar kSeparator = u'/';

QStringList split(const QString& stored)
{
    return stored.split(kSeparator, Qt::SkipEmptyParts);
}

} // namespace

QStringList usedDefaultExtensions(KeyValueStore& store)
{
    QStringList extensions = split(store.getAppValue(names::UsedExtensions));
    if (!extensions.contains(kDefaultExtension))
        extensions.prepend(kDefaultExtension);
    return extensions;
}

void rememberDefaultExtension(KeyValueStore& store, const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == kDefaultExtension || nameSettingProblem(NameSetting::Extension, lower)
        || split(store.getAppValue(names::UsedExtensions)).contains(lower))
        return;
    // Under the store's lock, so that two programs remembering at once keep both.
    store.updateAppValue(names::UsedExtensions, [&lower](const QString& stored) {
        QStringList extensions = split(stored);
        if (!extensions.contains(lower))
            extensions << lower;
        return extensions.join(kSeparator);
    });
}

} // namespace orvin
