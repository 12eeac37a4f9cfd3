#include "engine/Extensions.h"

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

bool isRestorableName(const QString& path)
{
    // As the trailer stores it: three characters through the single-byte code page.
    return isUsableExtension(ansi::decode(ansi::encode(extensionOf(path).left(kTrailerSize))));
}

} // namespace orvin
