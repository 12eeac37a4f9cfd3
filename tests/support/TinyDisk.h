#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orvin::test {

// A small tmpfs mounted on a temporary folder, to make a disk fill up for real. Needs root
// (as CI runs); valid() is false elsewhere and the test skips.
class TinyDisk {
public:
    explicit TinyDisk(int kibibytes = 64);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool valid() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Fills the disk with a ballast file until fewer than leaveBytes remain free.
    void fill(qint64 leaveBytes = 0) const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace orvin::test
