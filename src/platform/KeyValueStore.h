#pragma once

#include <QMap>
#include <QString>

#include <sys/types.h>

namespace orvin {

// The program's settings store: named string values, and "class" values under key paths
// (the file-type registration records what it did there). It lives in one JSON file that is
// re-read whenever another process has replaced it, and every change is saved atomically,
// so a crash or a full disk during a save leaves the previous file whole.
//
// As with the store it stands in for, failures are silent: a value never written, or a
// file that is missing, unreadable or garbage, reads as the empty string, and a failed save
// leaves the old values on disk.
class KeyValueStore {
public:
    explicit KeyValueStore(QString filePath);

    QString getAppValue(const QString& name);
    void setAppValue(const QString& name, const QString& value);

    // key uses "\" between its levels; an empty name stands for the key's default value.
    QString getClassValue(const QString& key, const QString& name);
    void setClassValue(const QString& key, const QString& name, const QString& value);
    // Removes the key and every key below it.
    void deleteClassKey(const QString& key);

    QString filePath() const { return filePath_; }
    // True when the last change could not be saved (the caller may report it; the store won't).
    bool lastSaveFailed() const { return lastSaveFailed_; }

private:
    using Values = QMap<QString, QString>;

    void reloadIfChanged();
    void save();
    static QString classEntry(const QString& key, const QString& name);
    static QString normalizedKey(const QString& key);

    QString filePath_;
    Values app_;
    Values classes_;
    bool loaded_ = false;
    ino_t inode_ = 0;
    qint64 modifiedNs_ = -1;
    qint64 size_ = -1;
    bool lastSaveFailed_ = false;
};

} // namespace orvin
