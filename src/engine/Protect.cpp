#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "engine/Classification.h"
#include "engine/Engine.h"
#include "engine/EngineRunParts.h"
#include "engine/KeyMaterial.h"
#include "engine/NameCounter.h"
#include "engine/OutputGroup.h"
#include "engine/ProtectedNames.h"
#include "engine/RunControl.h"
#include "engine/Trailer.h"
#include "engine/WorkFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "platform/FileTimes.h"
#include "strong/StrongEngine.h"

#include <QFile>

#include <algorithm>

namespace orvin {
namespace {

// Writes the trailer over the last three stream positions, wherever the blocks split them.
auto trailerWriter(const QByteArray& key, const QString& extension, qint64 length)
{
    QByteArray trailer(kTrailerSize, '\0');
    writeTrailer(trailer.data(), key, extension);
    return [trailer, length](char* data, qint64 offset, qint64 size) {
        for (qint64 j = 0; j < kTrailerSize; ++j) {
            const qint64 at = length - kTrailerSize + j - offset;
            if (at >= 0 && at < size)
                data[at] = trailer.at(j);
        }
    };
}

QString placeNamed(AppContext& context, AtomicFile& output, const QString& sourcePath,
    const QString& extension, CounterBlock* block)
{
    const qint64 counter = block
        ? block->next
        : convert::roundHalfEven(convert::numericValue(context.store.getAppValue(names::FileCount)));
    ProtectedNameSequence names({context.folders.data(), sourcePath, context.settings.prsrvName,
        context.settings.prsrvSep, extension, counter});
    for (;;) {
        platform::MoveResult moved = platform::MoveResult::Taken;
        if (!confirmReplace(context, names.candidate(), true))
            moved = output.commitNew(
                names.candidate(), block ? platform::FolderSync::ByCaller : platform::FolderSync::Now);
        if (moved == platform::MoveResult::Moved) {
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

namespace {

// The date of the protected file is part of its key: a file whose date did not survive the
// move can never be restored, so it is removed and the run fails.
bool keptKeyDate(AppContext& context, const QString& path, const QString& keyDate)
{
    const auto modified = platform::modifiedAt(path);
    if (modified && dateStamp(platform::localDateTime(*modified).date()) == keyDate)
        return true;
    QFile::remove(path);
    reportFileFailure(context, text::kWriteFailed, path, text::kDateNotKept);
    return false;
}

EngineRun protectPlain(AppContext& context, bool inDataOnly)
{
    WorkFileState& work = context.engine.work;
    EngineRun run;
    if (!inDataOnly && !isRestorableName(work.workFilePath)) {
        context.status.appendStatus(text::kExtensionNotRestorable + work.workFilePath);
        context.port.ask(
            {text::kExtensionNotRestorable + work.workFilePath, {}, Buttons::Ok, Icon::Critical});
        work.workFileLength = 0;
        return run;
    }
    context.port.setBusy(true);
    const qint64 length = work.workFileLength + kTrailerSize;
    QString problem;
    auto key = buildKey(context, length, problem);
    if (!key) {
        QByteArray none;
        endRun(context, none);
        context.port.ask({problem, {}, Buttons::Ok, Icon::Critical});
        work.workFileLength = 0;
        return run;
    }
    QFile source(work.workFilePath);
    TransformStream stream{
        length, work.workFileLength, length, {}, {}, trailerWriter(*key, work.workExt, length)};
    // Staged in the Data folder itself, so the final name is a rename on the same file system.
    auto staged = std::make_unique<AtomicFile>(context.folders.data() + QStringLiteral("/protect.part"));
    AtomicFile& output = *staged;
    setSink(stream, inDataOnly, output, run.data);
    StreamOutcome outcome = StreamOutcome::ReadFailed;
    if (openSource(source, stream) && (inDataOnly || output.open())) {
        const LevelPlan plan = LevelPlan::of(context.settings.securityLevel, length);
        const KeyPattern pattern(*key, std::min(kBlockSize, length));
        StopCheck stop(context, true);
        outcome = streamTransform(context, plan, pattern, stop, stream);
    } else if (source.isOpen()) {
        outcome = StreamOutcome::WriteFailed;
    }
    context.status.showProgress(0);

    const QString extension = context.options.isf ? kShareFormatExtension : context.settings.defExt;
    OutputGroup* group = context.engine.outputGroup;
    if (outcome == StreamOutcome::Done && !inDataOnly) {
        const bool dated = work.workModified && output.setModifiedTime(*work.workModified);
        if (dated && group && OutputGroup::takes(length)) {
            group->add({std::move(staged), length, !context.settings.prsrvName, work.workFilePath,
                [source = work.workFilePath, keyDate = work.workDateStamp, extension](
                    AppContext& atCommit, AtomicFile& written, CounterBlock& block) {
                    EngineRun placed;
                    placed.outputPath
                        = placeGroupedProtectedFile(atCommit, written, source, extension, block);
                    if (!placed.outputPath.isEmpty() && keptKeyDate(atCommit, placed.outputPath, keyDate)) {
                        placed.savedPath = placed.outputPath;
                        placed.outcome = RunOutcome::Done;
                    }
                    return placed;
                }});
            run.outcome = RunOutcome::Staged;
        } else if (!dated || !output.finish()) {
            reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
        } else {
            run.outputPath = placeProtectedFile(context, output, extension);
            if (!run.outputPath.isEmpty() && !keptKeyDate(context, run.outputPath, work.workDateStamp))
                run.outputPath.clear();
            if (!run.outputPath.isEmpty()) {
                run.savedPath = run.outputPath;
                context.engine.lastFilesProcessed << work.workFilePath;
                context.status.appendStatus(text::kFileSavedAs + run.outputPath);
            }
        }
    } else if (outcome == StreamOutcome::ReadFailed) {
        reportFileFailure(context, text::kReadFailed, work.workFilePath, readFailure(source));
    } else if (outcome == StreamOutcome::WriteFailed) {
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
    }
    if (outcome == StreamOutcome::Stopped)
        run.outcome = RunOutcome::Stopped;
    else if (outcome == StreamOutcome::Done && (inDataOnly || !run.outputPath.isEmpty()))
        run.outcome = RunOutcome::Done;
    else if (run.outcome != RunOutcome::Staged)
        run.data.clear();
    endRun(context, *key);
    work.workFileLength = 0;
    return run;
}

} // namespace

EngineRun protect(AppContext& context, bool inDataOnly, const RestoreTarget& target)
{
    if (context.engine.work.isProtectedFile)
        return restore(context, inDataOnly, target);
    if (context.options.strong)
        return protectStrong(context, inDataOnly);
    return protectPlain(context, inDataOnly);
}

std::optional<QString> keyMaterialProblem(const AppContext& context)
{
    if (context.options.isf && context.options.strong)
        return text::kStrongRefusesShareKey;
    if (context.options.isf)
        return std::nullopt;
    if (context.options.keyFile) {
        // Strong protection takes the whole key file and measures it when it reads it.
        if (!context.options.strong && context.engine.keyLength < kMinimumKeyLength)
            return text::kKeyTooShort;
        return std::nullopt;
    }
    if (context.engine.password.isEmpty())
        return text::kEnterPassword;
    return std::nullopt;
}

} // namespace orvin
