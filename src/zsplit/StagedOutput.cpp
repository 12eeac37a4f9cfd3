#include "zsplit/StagedOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvin::zsplit {
namespace {

constexpr int kNameAttempts = 64;

// Creates an empty file under a new hidden name beside `finalPath`; empty when none could be
// made. The name is taken exclusively, so no other file is ever written through it.
QString createStagedName(const QString& finalPath, QString& error)
{
    const QFileInfo info(finalPath);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
            + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".part");
        const QByteArray encoded = QFile::encodeName(candidate);
        const int fd
            = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
    }
    error = QStringLiteral("No free temporary name in ") + info.absolutePath();
    return {};
}

} // namespace

StagedOutput::StagedOutput(const QString& finalPath)
    : finalPath_(finalPath)
{
}

StagedOutput::~StagedOutput()
{
    file_.reset();
    if (!staged_.isEmpty())
        QFile::remove(staged_);
}

bool StagedOutput::open()
{
    staged_ = createStagedName(finalPath_, error_);
    if (staged_.isEmpty())
        return false;
    file_ = std::make_unique<AtomicFile>(staged_);
    if (file_->open())
        return true;
    error_ = file_->errorString();
    return false;
}

bool StagedOutput::write(const char* data, qint64 size)
{
    if (file_->write(data, size))
        return true;
    error_ = file_->errorString();
    return false;
}

bool StagedOutput::finish()
{
    if (file_->commit())
        return true;
    error_ = file_->errorString();
    return false;
}

platform::MoveResult StagedOutput::placeAt(const QString& path)
{
    const platform::MoveResult result = platform::moveNoReplace(staged_, path, &error_);
    if (result == platform::MoveResult::Moved) {
        placed_ = path;
        std::swap(staged_, unplaced_);
    }
    return result;
}

void StagedOutput::withdraw()
{
    if (placed_.isEmpty())
        return;
    if (platform::moveNoReplace(placed_, unplaced_) == platform::MoveResult::Moved)
        std::swap(staged_, unplaced_);
    else
        QFile::remove(placed_);
    placed_.clear();
}

} // namespace orvin::zsplit
