#include "run/ProtectedPlacement.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "run/FileFailure.h"
#include "run/ProtectedNames.h"
#include "run/ReplaceCheck.h"

#include <algorithm>

namespace orvin {
namespace {

// Under the store's lock the counter only moves forward: a process that took a lower number
// at the same time never winds back what another one stored.
void storeCounter(AppContext& context, qint64 counter)
{
    const QString number = context.store.updateAppValue(names::FileCount, [counter](const QString& stored) {
        const qint64 current = convert::roundHalfEven(convert::numericValue(stored));
        const bool usable = current >= 0 && current <= ProtectedNameSequence::kMaxCounter;
        return QString::number(usable ? std::max(current, counter) : counter);
    });
    if (context.store.lastSaveFailed())
        context.status.appendStatus(text::kWriteFailed + context.store.filePath());
    QString error;
    if (!saveFileAtomically(context.counterFilePath(), number.toLatin1() + "\r\n", &error))
        context.status.appendStatus(
            text::kWriteFailed + context.counterFilePath() + QStringLiteral(" (") + error + u')');
}

} // namespace

QString placeProtectedFile(AppContext& context, AtomicFile& output, const QString& extension)
{
    const WorkFileState& work = context.engine.work;
    ProtectedNameSequence names({context.folders.data(), work.workFilePath, context.settings.prsrvName,
        context.settings.prsrvSep, extension,
        convert::roundHalfEven(convert::numericValue(context.store.getAppValue(names::FileCount)))});
    for (;;) {
        platform::MoveResult moved = platform::MoveResult::Taken;
        if (!confirmReplace(context, names.candidate(), true))
            moved = output.commitNew(names.candidate());
        if (moved == platform::MoveResult::Moved) {
            storeCounter(context, names.counter());
            return names.candidate();
        }
        if (moved == platform::MoveResult::Failed) {
            reportFileFailure(context, text::kWriteFailed, names.candidate(), output.errorString());
            return {};
        }
        if (const auto line = names.stepOverTaken())
            context.status.appendStatus(*line);
    }
}

} // namespace orvin
