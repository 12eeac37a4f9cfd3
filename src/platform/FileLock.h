#pragma once

#include <QString>

namespace orvin::platform {

// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime, so that
// processes sharing a program folder take turns at a read-modify-write. The lock file is
// created when missing and never written; a link planted at its name is not followed. When
// the lock cannot be had (a read-only folder) the work goes on without it.
class FileLock {
public:
    explicit FileLock(const QString& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace orvin::platform
