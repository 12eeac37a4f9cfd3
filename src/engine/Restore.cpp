#include "app/AppContext.h"
#include "app/Messages.h"
#include "engine/EngineRunParts.h"
#include "engine/KeyMaterial.h"
#include "engine/LevelEngine.h"
#include "engine/Trailer.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "platform/FileSystem.h"
#include "run/FileFailure.h"
#include "run/OutputGroup.h"
#include "run/ProtectedNames.h"
#include "run/ReplaceCheck.h"
#include "run/RunControl.h"
#include "run/SourceCheck.h"
#include "run/ViewFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace orvin {
namespace {

// The failure path: the one message a wrong password, level or key file leads to.
EngineRun failRestore(AppContext& context, QByteArray& key)
{
    endRun(context, key);
    context.engine.work.workFileLength = 0;
    context.port.ask({text::kWrongPassword, text::kInvalidFileTitle, Buttons::Ok, Icon::Information});
    return {};
}

std::optional<QString> decodeExtension(const QString& path, qint64 length, const QByteArray& key)
{
    QFile file(path);
    char trailer[kTrailerSize];
    if (!platform::openFile(file, QIODevice::ReadOnly) || !file.seek(length - kTrailerSize)
        || file.read(trailer, kTrailerSize) != kTrailerSize)
        return std::nullopt;
    const QString extension = readTrailer(trailer, key);
    if (!isUsableExtension(extension))
        return std::nullopt;
    return extension;
}

// The final name in restore mode: the PrsrvName name or the caller's, else the save dialog.
// Empty when the person cancelled the dialog.
QString askSaveName(AppContext& context, const QString& protectedPath, const QString& extension)
{
    const QString lower = extension.toLower();
    FileRequest request{FileRequest::Mode::Save,
        text::restoredSaveTitle(QFileInfo(protectedPath).fileName(), context.engine.batchPlace),
        context.folders.udata(), lower.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + lower, {}};
    return withSavedExtension(context.port.chooseFile(request), lower);
}

// Gives the restored file its final name. Returns the outcome of the run; "File Saved as: " is
// left to the caller, who knows when the name is durable.
RunOutcome saveRestored(AppContext& context, AtomicFile& output, const QString& protectedPath,
    const QString& extension, bool prsrvName, const RestoreTarget& target, EngineRun& run,
    platform::FolderSync folderSync)
{
    QString candidate = !target.path.isEmpty() ? target.path
        : prsrvName ? restoredName(context.folders.udata(), protectedPath, extension)
                    : askSaveName(context, protectedPath, extension);
    for (;;) {
        if (candidate.isEmpty()) {
            context.status.appendStatus(text::kRestoreCanceled);
            return RunOutcome::Canceled;
        }
        platform::MoveResult moved = platform::MoveResult::Taken;
        if (!confirmReplace(context, candidate, false))
            moved = output.commitNew(candidate, folderSync);
        if (moved == platform::MoveResult::Moved) {
            run.savedPath = candidate;
            return RunOutcome::Done;
        }
        if (moved == platform::MoveResult::Failed) {
            reportFileFailure(context, text::kWriteFailed, candidate, output.errorString());
            return RunOutcome::Failed;
        }
        if (target.refuseTaken) {
            context.port.ask({text::fileExists(candidate), {}, Buttons::Ok, Icon::Critical});
            return RunOutcome::Failed;
        }
        candidate = askSaveName(context, protectedPath, extension);
    }
}

// View mode: the content waits in "/temp/meo.swp" for the "Save" command.
RunOutcome keepForViewing(AppContext& context, AtomicFile& output, const QString& extension)
{
    if (!keepViewFile(context, output)) {
        reportFileFailure(context, text::kWriteFailed, context.viewFilePath(), output.errorString());
        return RunOutcome::Failed;
    }
    context.engine.saveEnabled = true;
    context.engine.saveFolder = context.folders.udata() + QLatin1Char('/');
    context.engine.savePattern
        = extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension.toLower();
    return RunOutcome::Done;
}

// A failure to write is told as what it is, never as a wrong password.
EngineRun failWrite(AppContext& context, const AtomicFile& output, QByteArray& key)
{
    reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
    endRun(context, key);
    context.engine.work.workFileLength = 0;
    return {};
}

} // namespace

EngineRun restoreFromLevel(AppContext& context, bool inDataOnly, const RestoreTarget& target)
{
    WorkFileState& work = context.engine.work;
    const QString protectedPath = work.workFilePath;
    const bool prsrvName = context.settings.prsrvName;
    const qint64 length = work.workFileLength;
    context.port.setBusy(true);
    QString problem;
    auto builtKey = length > kTrailerSize ? buildKey(context, length, problem) : std::nullopt;
    QByteArray key = builtKey ? std::move(*builtKey) : QByteArray();
    const auto extension = builtKey ? decodeExtension(protectedPath, length, key) : std::nullopt;
    if (!extension)
        return failRestore(context, key);
    context.status.showProgress(0);

    EngineRun run;
    QFile source(protectedPath);
    TransformStream stream{length, length, length - kTrailerSize, {}, {}, {}};
    // Each run stages under a name of its own, so two restores at once never share a file.
    auto staged
        = std::make_unique<AtomicFile>(context.folders.temp() + u'/' + kRestoreStaging + u'.' + *extension);
    AtomicFile& output = *staged;
    setSink(stream, inDataOnly, output, run.data);
    if (!openSource(source, stream)) {
        reportFileFailure(context, text::kReadFailed, protectedPath, readFailure(source));
        endRun(context, key);
        work.workFileLength = 0;
        return run;
    }
    if (!inDataOnly && !output.open())
        return failWrite(context, output, key);
    const LevelPlan plan = LevelPlan::of(context.settings.securityLevel, length);
    // A small file needs no pattern the size of a whole block.
    const KeyPattern pattern(key, std::min(kBlockSize, length));
    StopCheck stop(context, false);
    const StreamOutcome outcome = streamTransform(context, plan, pattern, stop, stream);
    context.status.showProgress(0);
    if (outcome == StreamOutcome::Stopped) {
        endRun(context, key);
        run.outcome = RunOutcome::Stopped;
        return run;
    }
    if (outcome == StreamOutcome::Done)
        run.verifiedSource = verifiedSource(context, source);
    // A file that changed while it was read gives a mix of old and new bytes: nothing is kept.
    if (outcome == StreamOutcome::ReadFailed || (outcome == StreamOutcome::Done && !run.verifiedSource)) {
        reportFileFailure(context, text::kReadFailed, protectedPath,
            outcome == StreamOutcome::Done ? text::kChangedWhileRead : readFailure(source));
        endRun(context, key);
        work.workFileLength = 0;
        return {};
    }
    // A name that needs nobody's answer lets the output wait for its group's one sync.
    OutputGroup* group = context.engine.outputGroup;
    const bool grouped = group && !inDataOnly && context.options.restore && !context.options.autoShow
        && (prsrvName || !target.path.isEmpty()) && OutputGroup::takes(length);
    if (outcome != StreamOutcome::Done || (!inDataOnly && !grouped && !output.finish()))
        return failWrite(context, output, key);
    if (inDataOnly) {
        endRun(context, key);
        run.outcome = RunOutcome::Done;
        return run;
    }

    // The staged file's name is private; the person knows the content as "TMP." + extension.
    work.workFilePath = context.folders.path(QStringLiteral("/temp/TMP.") + *extension);
    if (grouped) {
        group->add({std::move(staged), length, false, {}, run.verifiedSource,
            [protectedPath, extension = *extension, prsrvName, target](
                AppContext& atCommit, AtomicFile& written, CounterBlock&) {
                EngineRun placed;
                placed.outcome = saveRestored(atCommit, written, protectedPath, extension, prsrvName, target,
                    placed, platform::FolderSync::ByCaller);
                if (placed.outcome == RunOutcome::Done)
                    atCommit.engine.saveEnabled = false;
                return placed;
            }});
        endRun(context, key);
        run.outcome = RunOutcome::Staged;
        return run;
    }
    if (context.options.autoShow)
        context.port.showContent(output.stagedPath(), work.workFilePath);
    context.status.showProgress(0);
    run.outcome = context.options.restore ? saveRestored(context, output, protectedPath, *extension,
                      prsrvName, target, run, platform::FolderSync::Now)
                                          : keepForViewing(context, output, *extension);
    if (context.options.restore && run.outcome == RunOutcome::Done) {
        context.status.appendStatus(text::kFileSavedAs + run.savedPath);
        context.engine.saveEnabled = false;
    }
    output.cancel();
    endRun(context, key);
    return run;
}

} // namespace orvin
