#include "platform/AppendFile.h"

#include "platform/FileSystem.h"

#include <QFile>

#include <unistd.h>

namespace orvin {

bool appendToFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file;
    if (!platform::openFile(
            file, path, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, error))
        return false;
    const qint64 oldSize = file.size();
    if (file.write(bytes) == bytes.size() && ::fsync(file.handle()) == 0)
        return true;
    if (error)
        *error = file.errorString();
    file.resize(oldSize);
    return false;
}

} // namespace orvin
