#include "zsplit/ZsplitRunParts.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/FileSystem.h"
#include "run/FileFailure.h"
#include "run/ReplaceCheck.h"
#include "zsplit/StagedOutput.h"

#include <QFileInfo>

#include <vector>

namespace orvin::zsplit {

std::optional<QString> askOutputName(AppContext& context, const QString& title, const QString& folder)
{
    for (;;) {
        const QString chosen = context.port.chooseFile({FileRequest::Mode::Save, title, folder, {}, {}});
        if (!chosen.isEmpty())
            return chosen;
        if (context.port.ask({text::kAbortOperation, {}, Buttons::YesNo, Icon::Question}) == Answer::Yes)
            return std::nullopt;
    }
}

bool anyTaken(AppContext& context, std::initializer_list<QString> paths)
{
    for (const QString& path : paths) {
        if (platform::exists(path)) {
            context.port.ask({text::fileExists(path), {}, Buttons::Ok, Icon::Information});
            return true;
        }
    }
    return false;
}

namespace {

// Every question before anything happens to a file: whether each name is free or, taken, may
// be replaced (Confirm Delete and the person's leave). The first name refused ends the
// questions. Nothing is deleted here.
std::optional<std::vector<bool>> replacements(
    AppContext& context, std::span<const Output> outputs, bool refuseTaken)
{
    std::vector<bool> replacing;
    for (const Output& output : outputs) {
        if (!platform::exists(output.path)) {
            replacing.push_back(false);
            continue;
        }
        const bool asks = !refuseTaken && context.options.confirmDelete;
        if (asks && replaceAgreed(context, output.path)) {
            replacing.push_back(true);
            continue;
        }
        // Declining the replace question is answer enough; otherwise say why the name is refused.
        if (!asks)
            context.port.ask({text::fileExists(output.path), {}, Buttons::Ok, Icon::Information});
        return std::nullopt;
    }
    return replacing;
}

} // namespace

Placement placeOutputs(AppContext& context, std::span<const Output> outputs, bool refuseTaken)
{
    const auto replacing = replacements(context, outputs, refuseTaken);
    if (!replacing)
        return refuseTaken ? Placement::Failed : Placement::Taken;
    // Free names first: a name another program takes meanwhile then ends the placing before
    // any file was replaced.
    std::vector<std::size_t> order;
    for (const bool replaces : {false, true}) {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if ((*replacing)[i] == replaces)
                order.push_back(i);
        }
    }
    std::vector<std::size_t> placed;
    for (const std::size_t i : order) {
        const Output& output = outputs[i];
        const platform::MoveResult moved = output.staged.placeAt(output.path, (*replacing)[i]);
        if (moved == platform::MoveResult::Moved) {
            placed.push_back(i);
            continue;
        }
        for (auto it = placed.rbegin(); it != placed.rend(); ++it)
            outputs[*it].staged.withdraw();
        if (moved == platform::MoveResult::Taken) {
            // Another program took the name since it was checked.
            context.port.ask({text::fileExists(output.path), {}, Buttons::Ok, Icon::Information});
            return refuseTaken ? Placement::Failed : Placement::Taken;
        }
        reportFileFailure(context, text::kWriteFailed, output.path, output.staged.errorString());
        return Placement::Failed;
    }
    for (const Output& output : outputs)
        output.staged.settle();
    return Placement::Placed;
}

void showLamp(AppContext& context, const ZsplitState& state, Lamp lamp)
{
    context.batch.lamp = lamp;
    if (state.lampChanged)
        state.lampChanged();
}

} // namespace orvin::zsplit
