#include "zsplit/ZsplitRunParts.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "run/FileFailure.h"
#include "run/ReplaceCheck.h"
#include "zsplit/StagedOutput.h"

#include <QFileInfo>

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
        if (QFileInfo::exists(path)) {
            context.port.ask({text::fileExists(path), {}, Buttons::Ok, Icon::Information});
            return true;
        }
    }
    return false;
}

namespace {

// Whether every name is free, or was freed by the person's leave to replace it.
Placement checkNames(AppContext& context, std::span<const Output> outputs, bool refuseTaken)
{
    const bool asks = !refuseTaken && context.options.confirmDelete;
    for (const Output& output : outputs) {
        if (!confirmReplace(context, output.path, refuseTaken))
            continue;
        // Declining the replace question is answer enough; otherwise say why the name is refused.
        if (!asks)
            context.port.ask({text::fileExists(output.path), {}, Buttons::Ok, Icon::Information});
        return refuseTaken ? Placement::Failed : Placement::Taken;
    }
    return Placement::Placed;
}

void withdrawAll(std::span<const Output> outputs)
{
    for (const Output& output : outputs)
        output.staged.withdraw();
}

} // namespace

Placement placeOutputs(AppContext& context, std::span<const Output> outputs, bool refuseTaken)
{
    const Placement names = checkNames(context, outputs, refuseTaken);
    if (names != Placement::Placed)
        return names;
    for (const Output& output : outputs) {
        switch (output.staged.placeAt(output.path)) {
        case platform::MoveResult::Moved:
            continue;
        case platform::MoveResult::Taken:
            // Another program took the name since it was checked.
            withdrawAll(outputs);
            context.port.ask({text::fileExists(output.path), {}, Buttons::Ok, Icon::Information});
            return refuseTaken ? Placement::Failed : Placement::Taken;
        case platform::MoveResult::Failed:
            withdrawAll(outputs);
            reportFileFailure(context, text::kWriteFailed, output.path, output.staged.errorString());
            return Placement::Failed;
        }
    }
    return Placement::Placed;
}

void showLamp(AppContext& context, const ZsplitState& state, Lamp lamp)
{
    context.batch.lamp = lamp;
    if (state.lampChanged)
        state.lampChanged();
}

} // namespace orvin::zsplit
