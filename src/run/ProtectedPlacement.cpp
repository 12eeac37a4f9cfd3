/*
 * Names finished protected files in the Data folder. placeNamed tries candidates from
 * ProtectedNameSequence until a move succeeds or fails, then either stores the counter itself or
 * advances a group's block. stageProtectedFile instead hands the output to the running
 * OutputGroup, with a Placement that calls placeGroupedProtectedFile at commit time.
 */
#include "run/ProtectedPlacement.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "run/FileFailure.h"
#include "run/NameCounter.h"
#include "run/OutputGroup.h"
#include "run/ProtectedNames.h"
#include "run/ReplaceCheck.h"

#include <algorithm>

namespace orvin {
namespace {

// With a block, the counter's values come from it and the caller syncs the folder; without,
// the stored counter is read and stored again after the move.
QString placeNamed(AppContext& context, AtomicFile& output, const QString& sourcePath,
    const QString& extension, CounterBlock* block)
{
    // A block supplies the starting value; otherwise the stored FileCount is read now and rounded
    // half-even.
    const qint64 counter = block
        ? block->next
        : convert::roundHalfEven(convert::numericValue(context.store.getAppValue(names::FileCount)));
    ProtectedNameSequence names({context.folders.data(), sourcePath, context.settings.prsrvName,
        context.settings.prsrvSep, extension, counter});
    for (;;) {
        platform::MoveResult moved = platform::MoveResult::Taken;
        // With noPrompt true, confirmReplace reports any existing file as taken without asking, so
        // an existing name is skipped rather than replaced.
        if (!confirmReplace(context, names.candidate(), true))
            moved = output.commitNew(
                names.candidate(), block ? platform::FolderSync::ByCaller : platform::FolderSync::Now);
        if (moved == platform::MoveResult::Moved) {
            // max keeps next from moving back, as when the sequence restarted at 0 for an
            // out-of-range value.
            if (block)
                block->next = std::max(block->next, names.counter());
            else
                storeCounter(context, names.counter());
            return names.candidate();
        }
        if (moved == platform::MoveResult::Failed) {
            reportFileFailure(context, text::kWriteFailed, names.candidate(), output.errorString());
            return {};
        }
        // A taken name, whether found before the move or reported by commitNew, moves on to the
        // next candidate; under PrsrvName the log says which suffix is being added.
        if (const auto line = names.stepOverTaken())
            context.status.appendStatus(*line);
    }
}

} // namespace

QString placeProtectedFile(AppContext& context, AtomicFile& output, const QString& extension)
{
    return placeNamed(context, output, context.engine.work.workFilePath, extension, nullptr);
}

QString placeGroupedProtectedFile(AppContext& context, AtomicFile& output, const QString& sourcePath,
    const QString& extension, CounterBlock& block)
{
    return placeNamed(context, output, sourcePath, extension, &block);
}

bool stageProtectedFile(AppContext& context, std::unique_ptr<AtomicFile>& output, qint64 length,
    const QString& extension, EngineRun& run, std::function<bool(AppContext&, const QString&)> check)
{
    OutputGroup* group = context.engine.outputGroup;
    // With no group, or with an output over kMaxFileBytes, naming is left to the caller.
    if (!group || !OutputGroup::takes(length))
        return false;
    // The work file path at staging time is captured for the Placement, which names the output at
    // commit.
    const QString source = context.engine.work.workFilePath;
    // Members named from the counter are those without PrsrvName. Ownership of the output passes
    // to the group.
    group->add({std::move(output), length, !context.settings.prsrvName, source, run.verifiedSource,
        [source, extension, check = std::move(check)](
            AppContext& atCommit, AtomicFile& written, CounterBlock& block) {
            EngineRun placed;
            const QString path = placeGroupedProtectedFile(atCommit, written, source, extension, block);
            // A failed placement, or a check that refuses the file, leaves the run at its default
            // Failed outcome.
            if (!path.isEmpty() && (!check || check(atCommit, path))) {
                placed.outputPath = placed.savedPath = path;
                placed.outcome = RunOutcome::Done;
            }
            return placed;
        }});
    // Staged tells the caller that the output is not visible yet and that its final name comes at
    // commit.
    run.outcome = RunOutcome::Staged;
    return true;
}

} // namespace orvin
