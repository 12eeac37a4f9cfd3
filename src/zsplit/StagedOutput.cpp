#include "zsplit/StagedOutput.h"

#include "platform/NativeName.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orvin::zsplit {
namespace {

constexpr int kNameAttempts = 64;

// AtomicFile stages "<folder>/zsplit.part" as ".zsplit-<random>.part".
const QString kStagedName = QStringLiteral("/zsplit.part");
const QString kStagedPattern = QStringLiteral(".zsplit-*.part");

QString keptAsideName(const QString& folder)
{
    return folder + QStringLiteral("/.zsplit-")
        + QString::number(QRandomGenerator::system()->generate64(), 16) + QStringLiteral(".part");
}

} // namespace

StagedOutput::StagedOutput(const QString& finalPath)
    : folder_(QFileInfo(finalPath).absolutePath())
    , file_(folder_ + kStagedName)
{
}

StagedOutput::~StagedOutput()
{
    // Still kept aside here means the run ended between placing and settling: the replaced
    // file stays under its staged name, and the next run in this folder removes it.
    releaseKeptAside(false);
}

bool StagedOutput::open()
{
    // What killed runs left here; a live run's files are locked and stay.
    removeAbandonedStagedFiles(folder_, kStagedPattern);
    if (file_.open())
        return true;
    error_ = file_.errorString();
    return false;
}

bool StagedOutput::write(const char* data, qint64 size)
{
    if (file_.write(data, size))
        return true;
    error_ = file_.errorString();
    return false;
}

bool StagedOutput::finish()
{
    finished_ = file_.finish();
    if (!finished_)
        error_ = file_.errorString();
    return finished_;
}

bool StagedOutput::readyFor(const QString& path) const
{
    return finished_ && placed_.isEmpty() && !file_.stagedPath().isEmpty()
        && QFileInfo(path).absolutePath() == folder_;
}

platform::MoveResult StagedOutput::placeAt(const QString& path, bool replace)
{
    if (!replace) {
        const platform::MoveResult moved = file_.commitNew(path);
        if (moved == platform::MoveResult::Moved)
            placed_ = path;
        else if (moved == platform::MoveResult::Failed)
            error_ = file_.errorString();
        return moved;
    }
    keepAside(path);
    if (!file_.commitOver(path)) {
        error_ = file_.errorString();
        releaseKeptAside(true);
        return platform::MoveResult::Failed;
    }
    placed_ = path;
    replaced_ = true;
    return platform::MoveResult::Moved;
}

void StagedOutput::withdraw()
{
    if (placed_.isEmpty())
        return;
    const QByteArray placed = platform::nativePath(placed_);
    if (!keptAside_.isEmpty()) {
        // One rename puts the old file back over the new one.
        if (std::rename(platform::nativePath(keptAside_).constData(), placed.constData()) == 0) {
            keptAside_.clear();
            syncParentFolder(placed_);
        }
    } else if (!replaced_) {
        ::unlink(placed.constData());
    }
    // A file replaced where none could be kept aside is gone: the new one stays in its place.
    releaseKeptAside(false);
    placed_.clear();
    replaced_ = false;
    finished_ = false;
}

void StagedOutput::settle()
{
    releaseKeptAside(true);
}

// A second name for the file about to be replaced, so that withdraw() can put it back. Where
// the file system has no hard links the replacement simply cannot be undone.
void StagedOutput::keepAside(const QString& path)
{
    const QByteArray target = platform::nativePath(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = keptAsideName(folder_);
        const QByteArray encoded = platform::nativePath(name);
        if (::link(target.constData(), encoded.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        keptAside_ = name;
        // Locked as a live run's staged file is, so that another run leaves it alone.
        keptAsideFd_ = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (keptAsideFd_ >= 0)
            ::flock(keptAsideFd_, LOCK_EX | LOCK_NB);
        return;
    }
}

void StagedOutput::releaseKeptAside(bool remove)
{
    if (keptAsideFd_ >= 0)
        ::close(keptAsideFd_);
    keptAsideFd_ = -1;
    if (remove && !keptAside_.isEmpty())
        ::unlink(platform::nativePath(keptAside_).constData());
    keptAside_.clear();
}

} // namespace orvin::zsplit
