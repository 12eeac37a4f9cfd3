/*
 * Picks the documents folder when one is known and exists on disk, and otherwise the home folder.
 */
#include "app/StartFolder.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvin {

QString defaultStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && platform::isFolder(documents))
        return documents;
    return QDir::homePath();
}

} // namespace orvin
