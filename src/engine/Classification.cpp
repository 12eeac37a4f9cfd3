#include "engine/Classification.h"

#include "engine/Trailer.h"

#include <QFileInfo>

namespace orvin {

QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isProtectedExtension(const QString& extension, const QString& defExt)
{
    // A file without an extension is plain, even while the protected extension is unset.
    return !extension.isEmpty()
        && (extension == defExt.toLower() || extension == kShareFormatExtension
            || extension == kStrongExtension);
}

bool isRestorableName(const QString& path)
{
    return isUsableExtension(extensionAfterRestore(extensionOf(path)));
}

} // namespace orvin
