#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace orvin {

AtomicFile::AtomicFile(const QString& path)
    : path_(path)
    , file_(path)
{
}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::open()
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file_.errorString());
    open_ = true;
    return true;
}

bool AtomicFile::write(const char* data, qint64 size)
{
    if (!open_)
        return fail(QStringLiteral("File is not open"));
    while (size > 0) {
        const qint64 written = file_.write(data, size);
        if (written <= 0)
            return fail(file_.errorString());
        data += written;
        size -= written;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!open_)
        return fail(QStringLiteral("File is not open"));
    if (!file_.flush() || ::fdatasync(file_.handle()) != 0)
        return fail(QStringLiteral("Could not write %1 to the disk").arg(path_));
    open_ = false;
    if (!file_.commit())
        return fail(file_.errorString());
    if (!syncParentFolder(path_))
        return fail(QStringLiteral("Could not sync the folder of %1").arg(path_));
    return true;
}

void AtomicFile::cancel()
{
    if (open_) {
        file_.cancelWriting();
        file_.commit(); // after cancelWriting this only removes the temporary file
        open_ = false;
    }
}

bool AtomicFile::fail(const QString& error)
{
    error_ = error.isEmpty() ? QStringLiteral("Could not write %1").arg(path_) : error;
    cancel();
    return false;
}

bool saveFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    AtomicFile file(path);
    const bool saved = file.open() && file.write(data) && file.commit();
    if (!saved && error)
        *error = file.errorString();
    return saved;
}

bool syncParentFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace orvin
