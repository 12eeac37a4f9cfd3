/*
 * Handlers for the Z Split window's buttons, each reading or filling the ZsplitState that the
 * window shows. select() fills the file box and the labels from the file's status, and run()
 * chooses between splitting and rebuilding from actionFor() on the selected path. Both operations
 * start with an empty target, so the person is asked for output names.
 */
#include "zsplit/ZsplitCommands.h"

#include "app/AppContext.h"
#include "app/Sounds.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/Rebuild.h"
#include "zsplit/Split.h"

#include <QFileInfo>
#include <QLocale>

namespace orvin::zsplit {

void openFile(AppContext& context, ZsplitState& state)
{
    playSound(context.port, context.folders, Sound::Click);
    const QString chosen
        = context.port.chooseFile({FileRequest::Mode::Open, {}, context.folders.data(), {}, {}});
    if (!chosen.isEmpty())
        select(state, chosen);
}

void select(ZsplitState& state, const QString& path)
{
    // statusOf() may give nothing for a missing path; size and date are then left blank, while the
    // path still fills the file box.
    const auto status = platform::statusOf(path);
    const bool isFile = status && status->isFile();
    state.filePath = path;
    state.sizeText = isFile ? QString::number(status->size) : QString();
    state.dateText = isFile
        ? QLocale().toString(platform::localDateTime(status->modified), QLocale::ShortFormat)
        : QString();
    state.stateText = text::kZsplitReady;
}

void reset(AppContext& context, ZsplitState& state)
{
    playSound(context.port, context.folders, Sound::Click);
    state.filePath.clear();
    state.sizeText.clear();
    state.dateText.clear();
    state.stateText = text::kZsplitReady;
}

void run(AppContext& context, ZsplitState& state)
{
    playSound(context.port, context.folders, Sound::Click);
    // Guards against a second run starting while one is under way; the click sound still plays.
    if (state.running)
        return;
    const ZsplitAction action = actionFor(state.filePath);
    if (action == ZsplitAction::None) {
        // Nothing would happen: the person is told why.
        const QString why = state.filePath.isEmpty()
            ? text::kZsplitNoFile
            : text::zsplitNeedsExtension(QFileInfo(state.filePath).fileName());
        context.port.ask({why, text::kZsplitCaption, Buttons::Ok, Icon::Information});
        return;
    }
    state.running = true;
    // Cleared so that a stop requested during an earlier run does not end this one at its first
    // block.
    state.stopRequested = false;
    const QString path = platform::absolutePath(state.filePath);
    if (action == ZsplitAction::Split) {
        // An abort is the end of the split as much as the pieces are.
        if (splitFile(context, state, path, {}) == ZsplitOutcome::Canceled)
            state.stateText = text::kZsplitDone;
    } else {
        // Its outcome is not used here.
        rebuildFile(context, state, path, {});
    }
    state.running = false;
    context.markActivity();
}

} // namespace orvin::zsplit
