/*
 * Rebuilds a file from a source piece and the chain piece beside it. RebuildRun takes fixed steps
 * in order: both pieces must exist and hold bytes, both are opened, the marker is searched for
 * from the chain piece's middle, and the sizes must fit a layout. The first failing step ends the
 * run as Failed. With the lamp shown busy, it then writes the chain piece's head, the whole source
 * piece and the chain piece's tail into a staged output and places it under the chosen name. It
 * loops back to choosing the name while placement neither fails nor succeeds, and the lamp goes
 * back to idle whatever the outcome.
 */
#include "zsplit/Rebuild.h"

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

bool openForReading(QFile& file)
{
    // Unbuffered, because BlockCopy reads whole blocks itself; the sequential hint over 0, 0
    // covers the whole file, read front to back.
    if (!platform::openFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

// One rebuild: its steps in the order the run takes them.
class RebuildRun {
public:
    RebuildRun(AppContext& context, ZsplitState& state, const QString& sourcePiece)
        : context_(context)
        , state_(state)
        , chain_(chainPieceBeside(sourcePiece))
        , source_(sourcePiece)
    {
    }

    ZsplitOutcome run(const ZsplitTarget& target)
    {
        // Noted before any check, so the status line shows it even when a piece turns out to be
        // missing.
        context_.status.appendStatus(text::kSourceFileLoaded);
        // The order matters: each step uses what the one before set up, the open files for the
        // search and markerOffset_ for the layout.
        if (!piecesPresent() || !openPieces() || !locateMarker() || !matchPieces())
            return ZsplitOutcome::Failed;
        showLamp(context_, state_, Lamp::Busy);
        const ZsplitOutcome outcome = rebuildInto(target);
        showLamp(context_, state_, Lamp::Idle);
        return outcome;
    }

private:
    // The chain piece is looked at first; the first one missing or empty is named.
    bool piecesPresent()
    {
        // CHL is checked before SRC; the extension named in the message is in upper case whatever
        // the real file names are.
        for (const auto& [piece, extension] :
            {std::pair{&chain_, QStringLiteral("CHL")}, {&source_, QStringLiteral("SRC")}}) {
            const auto status = platform::statusOf(piece->fileName());
            // A missing path, a folder or an empty file all count as missing.
            if (!status || !status->isFile() || status->size < 1) {
                context_.port.ask({text::pieceMissing(extension), {}, Buttons::Ok, Icon::Information});
                return false;
            }
        }
        return true;
    }

    bool openPieces()
    {
        for (QFile* piece : {&chain_, &source_}) {
            if (!openForReading(*piece)) {
                reportFileFailure(context_, text::kReadFailed, piece->fileName(), piece->errorString());
                return false;
            }
        }
        return true;
    }

    bool locateMarker()
    {
        if (chain_.size() < kMarkerSize) {
            context_.status.appendStatus(text::kChainPieceTooShort + chain_.fileName());
            return false;
        }
        // In a well-formed chain piece of 2k + 20 bytes, the marker starts at 0-based k and the
        // search begins at k − 1, so a copy of the marker's bytes inside the head can never be
        // found first.
        switch (findMarker(context_, chain_, markerSearchStart(chain_.size()), markerOffset_)) {
        case MarkerSearch::Found:
            return true;
        case MarkerSearch::Missing:
            context_.status.appendStatus(text::kMarkerNotFound + chain_.fileName());
            return false;
        case MarkerSearch::ReadFailed:
            reportFileFailure(context_, text::kReadFailed, chain_.fileName(), chain_.errorString());
            return false;
        }
        return false;
    }

    bool matchPieces()
    {
        // These are the sizes of the opened files, not the ones piecesPresent read.
        const auto layout = rebuildLayout(chain_.size(), markerOffset_, source_.size());
        if (!layout) {
            context_.status.appendStatus(text::kPiecesDoNotFit + source_.fileName());
            return false;
        }
        layout_ = *layout;
        return true;
    }

    std::optional<QString> chooseName(const ZsplitTarget& target)
    {
        // A given path is used as is; only a name asked for here goes through rebuiltName and may
        // get ".dat".
        if (!target.path.isEmpty())
            return target.path;
        const auto chosen = askOutputName(
            context_, text::kFinishedFileNameTitle, QFileInfo(source_.fileName()).absolutePath());
        return chosen ? std::optional(rebuiltName(*chosen)) : std::nullopt;
    }

    ZsplitOutcome rebuildInto(const ZsplitTarget& target)
    {
        for (;;) {
            const auto name = chooseName(target);
            if (!name)
                return ZsplitOutcome::Canceled;
            // With refuseTaken, a name already in use ends the run as Failed before anything is
            // written.
            if (target.refuseTaken && anyTaken(context_, {*name}))
                return ZsplitOutcome::Failed;
            // Written beside the name, once for names in one folder.
            if (!(output_ && output_->readyFor(*name)) && !writeRebuilt(*name))
                return ZsplitOutcome::Failed;
            // By here output_ holds the rebuilt bytes, either just written or kept from an earlier
            // pass whose output readyFor accepted for this name, so the pieces are not copied
            // again.
            const std::array outputs{Output{*output_, *name}};
            const Placement placement = placeOutputs(context_, outputs, target.refuseTaken);
            // Failed ends the run; any placement that is neither Failed nor Placed goes round the
            // loop again.
            if (placement == Placement::Failed)
                return ZsplitOutcome::Failed;
            if (placement == Placement::Placed) {
                context_.status.appendStatus(text::kFinishedRebuilding);
                // stateText is what the window's State label shows after the run.
                state_.stateText = text::kZsplitDone;
                return ZsplitOutcome::Done;
            }
        }
    }

    bool writeRebuilt(const QString& name)
    {
        // Any earlier staged output is destroyed when output_ is replaced.
        output_ = std::make_unique<StagedOutput>(name);
        if (!output_->open())
            return failWrite(name);
        // Busy is set only around the copy and cleared whichever way copyParts returns.
        context_.port.setBusy(true);
        const bool written = copyParts(name);
        context_.port.setBusy(false);
        return written;
    }

    bool copyParts(const QString& name)
    {
        // Progress is measured against the whole rebuilt length, so the three parts share one run
        // from 0 to 100; the BlockCopy destructor resets progress when copyParts returns.
        BlockCopy copy(context_, layout_.length, state_.stopRequested);
        const struct {
            QFile& from;
            qint64 offset;
            qint64 length;
        } parts[] = {
            {chain_, 0, layout_.third},
            {source_, 0, layout_.middle},
            {chain_, markerOffset_ + kMarkerSize, layout_.third},
        };
        for (const auto& part : parts) {
            const CopyOutcome outcome = copy.copy(part.from, part.offset, part.length, *output_);
            // A stop leaves the output unfinished; finish() is reached only when all three parts
            // are Done.
            if (outcome == CopyOutcome::Stopped) {
                context_.status.appendStatus(text::kAbortedByUser);
                return false;
            }
            if (outcome == CopyOutcome::ReadFailed) {
                reportFileFailure(context_, text::kReadFailed, part.from.fileName(), part.from.errorString());
                return false;
            }
            if (outcome == CopyOutcome::WriteFailed)
                return failWrite(name);
        }
        // failWrite always returns false, so the result is finish()'s, with a failing finish
        // reported as a write failure.
        return output_->finish() || failWrite(name);
    }

    bool failWrite(const QString& name)
    {
        // output_ is always set when this runs, since only writeRebuilt and copyParts call it,
        // after output_ is made.
        reportFileFailure(context_, text::kWriteFailed, name, output_->errorString());
        return false;
    }

    AppContext& context_;
    ZsplitState& state_;
    QFile chain_;
    QFile source_;
    qint64 markerOffset_ = 0;
    PieceLayout layout_;
    std::unique_ptr<StagedOutput> output_;
};

} // namespace

ZsplitOutcome rebuildFile(
    AppContext& context, ZsplitState& state, const QString& sourcePiece, const ZsplitTarget& target)
{
    // A fresh RebuildRun per call, so no open file, marker offset or staged output carries over
    // from one rebuild to the next.
    return RebuildRun(context, state, sourcePiece).run(target);
}

} // namespace orvin::zsplit
