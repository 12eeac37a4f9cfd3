#include "app/AppContext.h"
#include "app/Messages.h"
#include "engine/EngineRunParts.h"
#include "engine/Extensions.h"
#include "engine/KeyMaterial.h"
#include "engine/LevelEngine.h"
#include "engine/Trailer.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "run/FileFailure.h"
#include "run/ProtectedPlacement.h"
#include "run/RunControl.h"
#include "run/SourceCheck.h"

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

// The date of the protected file is part of its key: a file whose date did not survive the
// move can never be restored, so it is removed and the run fails.
bool keptKeyDate(AppContext& context, const QString& path, const QString& keyDate)
{
    const auto modified = platform::modifiedAt(path);
    if (modified && dateStamp(platform::localDateTime(*modified).date()) == keyDate)
        return true;
    platform::removeFile(path);
    reportFileFailure(context, text::kWriteFailed, path, text::kDateNotKept);
    return false;
}

// A restore gives back only what the trailer keeps of the extension: said when the file is
// saved, not found out after the restore.
void warnOfShortenedExtension(AppContext& context, const QString& path, const QString& extension)
{
    const QString restored = extensionAfterRestore(extension);
    if (restored != extension)
        context.status.appendStatus(text::extensionNotKept(path, extension, restored));
}

// Names the written output in the Data folder, or leaves that to the run's output group.
void saveProtected(AppContext& context, std::unique_ptr<AtomicFile>& staged, qint64 length, EngineRun& run)
{
    const WorkFileState& work = context.engine.work;
    AtomicFile& output = *staged;
    const QString extension = context.options.isf ? kShareFormatExtension : context.settings.defExt;
    if (!work.workModified || !output.setModifiedTime(*work.workModified)) {
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
        return;
    }
    const auto named = [keyDate = work.workDateStamp, source = work.workFilePath,
                           sourceExtension = work.workExt](AppContext& atSave, const QString& path) {
        if (!keptKeyDate(atSave, path, keyDate))
            return false;
        warnOfShortenedExtension(atSave, source, sourceExtension);
        return true;
    };
    // A small file may wait for the run's output group to name it with others.
    if (stageProtectedFile(context, staged, length, extension, run, named))
        return;
    if (!output.finish()) {
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
        return;
    }
    run.outputPath = placeProtectedFile(context, output, extension);
    if (!run.outputPath.isEmpty() && !named(context, run.outputPath))
        run.outputPath.clear();
    if (!run.outputPath.isEmpty()) {
        run.savedPath = run.outputPath;
        context.engine.lastFilesProcessed << work.workFilePath;
        context.status.appendStatus(text::kFileSavedAs + run.outputPath);
    }
}

} // namespace

EngineRun protectAtLevel(AppContext& context, bool inDataOnly)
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
    // The memo-log (inDataOnly) goes through here both ways; its callers decide.
    if (const auto problem = levelPasswordProblem(context); problem && !inDataOnly) {
        context.port.ask({*problem, {}, Buttons::Ok, Icon::Critical});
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
    auto staged = std::make_unique<AtomicFile>(context.folders.data() + u'/' + kProtectStaging);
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
    if (outcome == StreamOutcome::Done)
        run.verifiedSource = verifiedSource(context, source);
    // Nothing is written from a source that changed while it was read.
    const bool changed = outcome == StreamOutcome::Done && !run.verifiedSource;

    if (changed)
        reportFileFailure(context, text::kReadFailed, work.workFilePath, text::kChangedWhileRead);
    else if (outcome == StreamOutcome::Done && !inDataOnly)
        saveProtected(context, staged, length, run);
    else if (outcome == StreamOutcome::ReadFailed)
        reportFileFailure(context, text::kReadFailed, work.workFilePath, readFailure(source));
    else if (outcome == StreamOutcome::WriteFailed)
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
    if (outcome == StreamOutcome::Stopped)
        run.outcome = RunOutcome::Stopped;
    else if (outcome == StreamOutcome::Done && !changed && (inDataOnly || !run.outputPath.isEmpty()))
        run.outcome = RunOutcome::Done;
    else if (run.outcome != RunOutcome::Staged)
        run.data.clear();
    endRun(context, *key);
    work.workFileLength = 0;
    return run;
}

std::optional<QString> levelPasswordProblem(const AppContext& context)
{
    if (context.options.strong || context.options.isf || context.options.keyFile
        || ansi::holdsOnlyItsOwnBytes(context.engine.password))
        return std::nullopt;
    return text::kPasswordBeyondLevels;
}

} // namespace orvin
