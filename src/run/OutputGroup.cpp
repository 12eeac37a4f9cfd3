/*
 * Commits a group of staged outputs in phases. All staged files are synced together, and counter
 * values are reserved for the synced members that need them. Each member's Placement then names
 * its file, each target folder is synced once, and only then is a success logged. A member that
 * fails a phase is reported, and its run stays or becomes a default, Failed EngineRun.
 */
#include "run/OutputGroup.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/AtomicFile.h"
#include "run/FileFailure.h"
#include "run/NameCounter.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

#include <sys/resource.h>

namespace orvin {

namespace {

// Half of the descriptors the process may open, leaving room for everything else it opens.
int filesKeptOpen()
{
    // When the limit cannot be read or is unlimited, the group may hold the full kMaxFiles.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return OutputGroup::kMaxFiles;
    // For example, a limit of 1024 gives 1024 / 2 - 64 = 448, while a limit of 100 gives -14,
    // which is clamped up to 1.
    const auto spare = static_cast<qint64>(limit.rlim_cur) / 2 - 64;
    return static_cast<int>(std::clamp<qint64>(spare, 1, OutputGroup::kMaxFiles));
}

} // namespace

OutputGroup::OutputGroup()
    : maxFiles_(filesKeptOpen())
{
}

OutputGroup::~OutputGroup() = default;

void OutputGroup::add(Member member)
{
    bytes_ += member.bytes;
    members_.push_back(std::move(member));
}

QList<EngineRun> OutputGroup::commit(AppContext& context)
{
    // The members are taken out first, so the group is empty for any later add, whatever this
    // commit does.
    std::vector<Member> members = std::exchange(members_, {});
    bytes_ = 0;
    const auto count = std::ssize(members);
    QList<EngineRun> runs(count);

    QList<AtomicFile*> outputs;
    for (const Member& member : members)
        outputs << member.output.get();
    // One flag per output, in the order the members joined.
    const QList<bool> synced = finishTogether(outputs);
    // Only members that synced and are named from the counter are counted, so failed members
    // reserve no values.
    qint64 counted = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (!synced[i])
            reportFileFailure(
                context, text::kWriteFailed, members[i].output->path(), members[i].output->errorString());
        else if (members[i].takesCounterValue)
            ++counted;
    }

    // With no counted member nothing is reserved, and the block stays at next 0 and end 0.
    CounterBlock block = counted > 0 ? reserveCounterValues(context, counted) : CounterBlock{};
    const qint64 reservedEnd = block.end;
    // Each value is false until that folder's sync below sets it.
    QHash<QString, bool> folders; // each target folder, and whether its sync held
    for (qsizetype i = 0; i < count; ++i) {
        if (!synced[i])
            continue;
        // Placements share the one block in joining order, and each may push block.next on as it
        // steps over taken names.
        runs[i] = members[i].place(context, *members[i].output, block);
        if (runs[i].outcome == RunOutcome::Done)
            folders.insert(QFileInfo(runs[i].savedPath).absolutePath(), false);
    }
    // A name stepped over past the block: the counter records how far this group went.
    if (block.next > reservedEnd && counted > 0)
        storeCounter(context, block.next);
    // Each distinct folder is synced once, however many members it holds.
    for (auto it = folders.begin(); it != folders.end(); ++it)
        it.value() = syncFolder(it.key());

    for (qsizetype i = 0; i < count; ++i) {
        EngineRun& run = runs[i];
        if (run.outcome != RunOutcome::Done)
            continue;
        // A member whose folder sync failed is reported, and its run is reset to the default
        // Failed, so it is not counted as saved.
        if (!folders.value(QFileInfo(run.savedPath).absolutePath())) {
            reportFileFailure(context, text::kWriteFailed, run.savedPath,
                QStringLiteral("Could not sync the folder of %1").arg(run.savedPath));
            run = {};
            continue;
        }
        // Only runs that survived the folder sync carry their verified source back to the caller.
        run.verifiedSource = members[i].verifiedSource;
        context.status.appendStatus(text::kFileSavedAs + run.savedPath);
        // A restore member has an empty protectedSource and adds nothing to the list.
        if (!members[i].protectedSource.isEmpty())
            context.engine.lastFilesProcessed << members[i].protectedSource;
    }
    return runs;
}

} // namespace orvin
