#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <sys/types.h>

#include <functional>

namespace orvin {

// The program's settings store: named string values, and "class" values under key paths
// (the file-type registration records what it did there). It lives in one JSON file that is
// re-read whenever another process has replaced it, and every change is saved atomically,
// so a crash or a full disk during a save leaves the previous file whole.
//
// As with the store it stands in for, a value never written reads as the empty string, and a
// failed save leaves the old values on disk. A file that cannot be read or is not a store
// (cut short, garbled) is never overwritten: it is moved aside to "store.json.corrupt-<date>",
// the store goes on empty, as on a first start, and the handler set with onSetAside is told.
//
// Several processes may share one store: every change takes an advisory lock on
// "store.json.lock" beside the file and re-reads the file under it, so no process's change
// overwrites another's.
class KeyValueStore {
public:
    explicit KeyValueStore(QString filePath);

    QString getAppValue(const QString& name);
    void setAppValue(const QString& name, const QString& value);
    // Several values in one change: one save.
    void setAppValues(const QList<QPair<QString, QString>>& values);
    // Read-modify-write of one value: `change` gets the value as it is on disk under the lock
    // and returns the new one, which is returned and saved.
    QString updateAppValue(const QString& name, const std::function<QString(const QString&)>& change);

    // key uses "\" between its levels; an empty name stands for the key's default value.
    QString getClassValue(const QString& key, const QString& name);
    void setClassValue(const QString& key, const QString& name, const QString& value);
    // Removes the key and every key below it.
    void deleteClassKey(const QString& key);

    // Called with the name the unreadable file was kept under (empty when it could not be
    // moved, and stays where it was).
    void onSetAside(std::function<void(const QString& keptAs)> handler) { setAside_ = std::move(handler); }

    QString filePath() const { return filePath_; }
    // True when the last change could not be saved (the caller may report it; the store won't).
    bool lastSaveFailed() const { return lastSaveFailed_; }

private:
    using Values = QMap<QString, QString>;

    // `locked`: the caller holds the lock, which moving an unreadable file aside needs.
    void reloadIfChanged(bool locked = false);
    void setAside();
    void save();
    // Runs a change of the values under the lock, after re-reading the file.
    void change(const std::function<void()>& edit);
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
    std::function<void(const QString&)> setAside_;
};

} // namespace orvin
