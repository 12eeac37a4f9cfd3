#pragma once

#include "platform/AtomicFile.h"
#include "run/RunResult.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvin {

struct AppContext;

// The name counter's values one commit may hand out: reserved under the store's lock for the
// whole group, so that two processes on one program folder never count from the same value.
struct CounterBlock {
    qint64 next = 0;
    qint64 end = 0; // one past the last value reserved
};

// Many small outputs made durable together. A run that joins the group leaves its output
// complete under its staged (hidden) name; commit() syncs the staged files with one sync of
// their file system, reserves the counter's values for all of them at once, gives each its
// final name, syncs each target folder once, and only then says "File Saved as: ". Until
// then nothing of the group is visible: a kill leaves hidden staged files, which the next
// start removes, and a caller that deletes sources does so after commit() only.
class OutputGroup {
public:
    // A group holds up to this many files (fewer where the process may not keep that many
    // open: each waits with its staged file open) or bytes; a larger file is its own group.
    static constexpr int kMaxFiles = 1024;
    static constexpr qint64 kMaxBytes = qint64(32) << 20;
    static constexpr qint64 kMaxFileBytes = qint64(4) << 20;

    // Gives the synced output its final name (the folder is synced by the group); returns the
    // run with outcome Done and savedPath, or the failure it reported.
    using Placement = std::function<EngineRun(AppContext&, AtomicFile&, CounterBlock&)>;

    struct Member {
        std::unique_ptr<AtomicFile> output;
        qint64 bytes = 0;
        bool takesCounterValue = false; // named from the counter rather than from its source
        QString protectedSource; // for "Last File Processed"; empty for a restore
        std::optional<platform::FileStamp> verifiedSource; // as the run read it (RunResult.h)
        Placement place;
    };

    OutputGroup();
    ~OutputGroup();
    OutputGroup(const OutputGroup&) = delete;
    OutputGroup& operator=(const OutputGroup&) = delete;

    static bool takes(qint64 bytes) { return bytes <= kMaxFileBytes; }
    void add(Member member);
    bool full() const { return std::ssize(members_) >= maxFiles_ || bytes_ >= kMaxBytes; }
    // How many files this group holds at most.
    int maxFiles() const { return maxFiles_; }
    bool empty() const { return members_.empty(); }

    // Makes the group's outputs durable and names them; one run per member, in the order
    // they joined, each Done (with its verified source) or Failed (reported). The group is
    // empty afterwards.
    QList<EngineRun> commit(AppContext& context);

private:
    int maxFiles_;
    std::vector<Member> members_;
    qint64 bytes_ = 0;
};

} // namespace orvin
