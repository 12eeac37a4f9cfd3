#include "engine/Classification.h"

#include "engine/Trailer.h"
#include "platform/AnsiCodePage.h"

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
    // As the trailer stores it: three characters through the single-byte code page.
    return isUsableExtension(ansi::decode(ansi::encode(extensionOf(path).left(kTrailerSize))));
}

} // namespace orvin
