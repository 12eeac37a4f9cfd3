#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace orvin {

// Writes a file so that a reader sees either the old content or the whole new content:
// the bytes go to a temporary file in the target folder, which is synced and then renamed
// over the target, and the folder itself is synced after the rename.
//
// Qt 6.4's QSaveFile can commit a truncated file when the disk fills during its last
// buffered write and ignores fdatasync errors, so the file is opened unbuffered and the
// sync is done (and checked) here before the commit.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Syncs, renames over the target and syncs the folder. On failure the target is untouched.
    bool commit();
    void cancel();

    QString path() const { return path_; }
    QString errorString() const { return error_; }

private:
    bool fail(const QString& error);

    QString path_;
    QSaveFile file_;
    QString error_;
    bool open_ = false;
};

// One-shot form of AtomicFile for small files. Returns false with the reason in *error.
bool saveFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// fsync of the folder that holds path, so that a rename or a new entry survives a crash.
bool syncParentFolder(const QString& path);

} // namespace orvin
