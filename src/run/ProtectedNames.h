#pragma once

#include <QString>

#include <optional>

namespace orvin {

// The names a protected file is offered, one after another, until one is free: the source's
// base name with "-1", "-2"... under PrsrvName, else the separator and the name counter,
// stepping over the numbers of existing files two at a time.
class ProtectedNameSequence {
public:
    // A stored counter outside 0..kMaxCounter (garbage or a hand edit) is refused and counting
    // starts again from 0 (taken names are stepped over), so it never goes negative or wraps.
    static constexpr qint64 kMaxCounter = qint64(1) << 53;

    struct Rules {
        QString dataFolder;
        QString sourcePath;
        bool prsrvName = false;
        QString prsrvSep;
        QString extension; // DefExt, or "aes" in the share format
        qint64 counter = 0; // "FileCount"
    };

    explicit ProtectedNameSequence(Rules rules);

    QString candidate() const { return candidate_; }
    // The candidate is taken: builds the next one. Returns the status line to log, if any.
    std::optional<QString> stepOverTaken();
    // The counter to store once the file is saved under the current candidate.
    qint64 counter() const { return counter_; }

private:
    void build();

    Rules rules_;
    QString baseName_;
    qint64 counter_;
    int suffix_ = 0;
    QString candidate_;
};

// The restored file's name under PrsrvName: the protected file's base name and the
// restored extension (none when the source had none), in the given folder.
QString restoredName(const QString& folder, const QString& protectedPath, const QString& extension);

} // namespace orvin
