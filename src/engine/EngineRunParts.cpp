#include "engine/EngineRunParts.h"

#include "engine/LevelEngine.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/SecureWipe.h"

#include <QFileInfo>

#include <fcntl.h>

namespace orvin {

namespace {

constexpr qint64 kReadBehindBytes = 8 * 1024 * 1024;

} // namespace

QList<StagingPlace> levelStagingPlaces(const ProgramFolders& folders)
{
    return {{folders.data(), stagedNamesFor(QFileInfo(kProtectStaging).completeBaseName())},
        {folders.temp(), stagedNamesFor(kRestoreStaging)}};
}

bool openSource(QFile& file, TransformStream& stream)
{
    if (!platform::openFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // A long source leaves the page cache behind the reader, as a long output does behind the
    // writer (AtomicFile): the stream then cycles through a few megabytes of memory instead of
    // taking new memory for every block, which is what made a restore after a protect slow.
    stream.read = [&file, dropped = qint64(0)](char* data, qint64 size) mutable {
        const qint64 read = file.read(data, size);
        const qint64 consumed = file.pos() & ~(kReadBehindBytes - 1);
        if (consumed - dropped >= kReadBehindBytes) {
            ::posix_fadvise(file.handle(), dropped, consumed - dropped, POSIX_FADV_DONTNEED);
            dropped = consumed;
        }
        return read;
    };
    return true;
}

void setSink(TransformStream& stream, bool inDataOnly, AtomicFile& output, QByteArray& data)
{
    if (inDataOnly) {
        data.reserve(stream.outputLength);
        stream.write = [&data](const char* bytes, qint64 size) { return data.append(bytes, size), true; };
    } else {
        stream.write = [&output](const char* bytes, qint64 size) { return output.write(bytes, size); };
    }
}

QString readFailure(const QFile& file)
{
    return file.error() == QFileDevice::NoError ? text::kEndedEarly : file.errorString();
}

void endRun(AppContext& context, QByteArray& key)
{
    context.port.setBusy(false);
    context.status.showProgress(0);
    secure::wipe(key);
}

} // namespace orvin
