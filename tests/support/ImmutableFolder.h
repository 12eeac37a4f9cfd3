#pragma once

#include <QProcess>
#include <QString>

#include <unistd.h>

namespace orvin::test {

// A folder made immutable (root only, on a file system that supports it) refuses every new
// entry and every removal, as a full or read-only disk would.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const QString& path)
        : path_(path)
    {
        active_ = ::geteuid() == 0
            && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    ~ImmutableFolder()
    {
        if (active_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool active() const { return active_; }

private:
    QString path_;
    bool active_ = false;
};

} // namespace orvin::test
