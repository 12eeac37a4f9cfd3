#include "engine/Classification.h"

namespace orvin {

std::optional<QString> extensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return path.mid(dot + 1).toLower();
}

bool isProtectedExtension(const QString& extension, const QString& defExt)
{
    return extension == defExt.toLower() || extension == kShareFormatExtension
        || extension == kStrongExtension;
}

} // namespace orvin
