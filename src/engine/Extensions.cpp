/*
 * Reads a path's extension and checks whether that extension survives a protect followed by a
 * restore.
 */
#include "engine/Extensions.h"

#include "engine/Trailer.h"

#include <QFileInfo>

namespace orvin {

QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "/v2.d/a.TAR.GZ" gives "gz", while "/v2.d/README" gives an empty extension.
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isRestorableName(const QString& path)
{
    return isUsableExtension(extensionAfterRestore(extensionOf(path)));
}

} // namespace orvin
