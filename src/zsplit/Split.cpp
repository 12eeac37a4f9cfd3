/*
 * Cuts one file into a chain piece and a source piece, each written through its own StagedOutput
 * and named only when both are complete. SplitRun opens the source, takes its PieceLayout from the
 * size, and then loops: it picks names, writes the pieces if none are ready for that folder, and
 * places both together. The chain piece holds the first part, a marker, then the tail, while the
 * source piece holds the middle, so the source is read once, front to back. A name that turns out
 * to be taken sends the loop back for other names, reusing the finished pieces when the folder is
 * the same.
 */
#include "zsplit/Split.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/FileSystem.h"
#include "run/FileFailure.h"
#include "zsplit/BlockCopy.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/StagedOutput.h"
#include "zsplit/ZsplitRunParts.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <fcntl.h>

namespace orvin::zsplit {
namespace {

// One split: its steps in the order the run takes them.
class SplitRun {
public:
    // Only the QFile is given the path here; nothing is opened until run().
    SplitRun(AppContext& context, ZsplitState& state, const QString& path)
        : context_(context)
        , state_(state)
        , source_(path)
    {
    }

    // The lamp goes busy only after the source opened, and it returns to idle on every outcome
    // that splitInto returns.
    ZsplitOutcome run(const ZsplitTarget& target)
    {
        if (!openSource()) {
            context_.status.appendStatus(text::kInvalidFileAborted);
            return ZsplitOutcome::Failed;
        }
        context_.status.appendStatus(text::kDataFileLoaded);
        showLamp(context_, state_, Lamp::Busy);
        const ZsplitOutcome outcome = splitInto(target);
        showLamp(context_, state_, Lamp::Idle);
        return outcome;
    }

private:
    bool openSource()
    {
        // An empty file is refused like an unreadable one, so every layout is built from a
        // positive size. The fadvise hint's result is not checked.
        if (!platform::isFile(source_.fileName())
            || !platform::openFile(source_, QIODevice::ReadOnly | QIODevice::Unbuffered)
            || source_.size() == 0)
            return false;
        ::posix_fadvise(source_.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
        // Computed once per run and reused on every pass of the naming loop, since the source does
        // not change.
        layout_ = PieceLayout::of(source_.size());
        return true;
    }

    // A given target path is used as it is; otherwise the save dialog opens in the source's
    // folder, and an abort there yields nullopt.
    std::optional<PieceNames> chooseNames(const ZsplitTarget& target)
    {
        if (!target.path.isEmpty())
            return pieceNames(target.path);
        const auto chosen
            = askOutputName(context_, text::kSrcFileNameTitle, QFileInfo(source_.fileName()).absolutePath());
        return chosen ? std::optional(pieceNames(*chosen)) : std::nullopt;
    }

    // Leaves only on Canceled, Failed or Done; Placement::Taken falls through to the next pass and
    // new names.
    ZsplitOutcome splitInto(const ZsplitTarget& target)
    {
        for (;;) {
            const auto names = chooseNames(target);
            if (!names)
                return ZsplitOutcome::Canceled;
            // With refuseTaken a taken name ends the run before any byte is written.
            if (target.refuseTaken && anyTaken(context_, {names->chain, names->source}))
                return ZsplitOutcome::Failed;
            // The pieces are written beside the names, once for names in one folder; a
            // taken name declined only leads to other names for them.
            const bool ready = chain_ && chain_->readyFor(names->chain) && piece_->readyFor(names->source);
            // chain_ is null on the first pass, so the pieces are always written at least once.
            if (!ready && !writePieces(*names))
                return ZsplitOutcome::Failed;
            const std::array outputs{Output{*chain_, names->chain}, Output{*piece_, names->source}};
            const Placement placement = placeOutputs(context_, outputs, target.refuseTaken);
            if (placement == Placement::Failed)
                return ZsplitOutcome::Failed;
            if (placement == Placement::Placed) {
                context_.status.appendStatus(text::piecesSavedAs(names->source, names->chain));
                state_.stateText = text::kZsplitDone;
                context_.status.appendStatus(text::kDoneProcessingZsplit);
                return ZsplitOutcome::Done;
            }
        }
    }

    // Reads the file once, front to back: the first third to the chain piece, the middle to
    // the source piece, the last third after the marker in the chain piece.
    bool writePieces(const PieceNames& names)
    {
        // Assigning new outputs destroys those of an earlier pass, which releases any file they
        // kept aside.
        chain_ = std::make_unique<StagedOutput>(names.chain);
        piece_ = std::make_unique<StagedOutput>(names.source);
        for (const auto& [output, path] :
            {std::pair{chain_.get(), names.chain}, {piece_.get(), names.source}}) {
            if (!output->open())
                return failWrite(*output, path);
        }
        context_.port.setBusy(true);
        const bool written = copyPieces(names);
        context_.port.setBusy(false);
        return written;
    }

    bool copyPieces(const PieceNames& names)
    {
        // The total given is every byte both pieces receive: the file's size plus one marker.
        BlockCopy copy(context_, source_.size() + kMarkerSize, state_.stopRequested);
        // Each outcome gets its own report (abort, read failure or write failure); only Done lets
        // the next step run.
        const auto part = [&](StagedOutput& to, const QString& path, qint64 offset, qint64 length) {
            const CopyOutcome outcome = copy.copy(source_, offset, length, to);
            if (outcome == CopyOutcome::Stopped)
                context_.status.appendStatus(text::kAbortedByUser);
            else if (outcome == CopyOutcome::ReadFailed)
                reportFileFailure(context_, text::kReadFailed, source_.fileName(), source_.errorString());
            else if (outcome == CopyOutcome::WriteFailed)
                failWrite(to, path);
            return outcome == CopyOutcome::Done;
        };
        // This order follows the source front to back: the head and marker go to the chain piece,
        // the middle to the source piece, then the tail back to the chain piece.
        if (!part(*chain_, names.chain, 0, layout_.third))
            return false;
        if (!copy.write(marker().data(), kMarkerSize, *chain_))
            return failWrite(*chain_, names.chain);
        if (!part(*piece_, names.source, layout_.third, layout_.middle)
            || !part(*chain_, names.chain, layout_.tailOffset(), layout_.third))
            return false;
        // Both pieces must be synced before readyFor() can report them ready for placing.
        if (!chain_->finish())
            return failWrite(*chain_, names.chain);
        if (!piece_->finish())
            return failWrite(*piece_, names.source);
        return true;
    }

    // Returns false so callers can end with return failWrite(...).
    bool failWrite(const StagedOutput& output, const QString& path)
    {
        reportFileFailure(context_, text::kWriteFailed, path, output.errorString());
        return false;
    }

    AppContext& context_;
    ZsplitState& state_;
    QFile source_;
    PieceLayout layout_;
    // Kept across passes of the naming loop so that finished pieces can be placed under new names
    // without copying again.
    std::unique_ptr<StagedOutput> chain_;
    std::unique_ptr<StagedOutput> piece_;
};

} // namespace

ZsplitOutcome splitFile(
    AppContext& context, ZsplitState& state, const QString& path, const ZsplitTarget& target)
{
    return SplitRun(context, state, path).run(target);
}

} // namespace orvin::zsplit
