#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "engine/Classification.h"
#include "engine/Engine.h"
#include "engine/EngineRunParts.h"
#include "engine/KeyMaterial.h"
#include "engine/ProtectedNames.h"
#include "engine/RunControl.h"
#include "engine/Trailer.h"
#include "engine/WorkFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "platform/FileTimes.h"
#include "strong/StrongEngine.h"

#include <QCoreApplication>
#include <QFile>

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

void storeCounter(AppContext& context, qint64 counter)
{
    const QString number = QString::number(counter);
    context.store.setAppValue(names::FileCount, number);
    if (context.store.lastSaveFailed())
        context.status.appendStatus(text::kWriteFailed + context.store.filePath());
    QString error;
    if (!saveFileAtomically(context.counterFilePath(), number.toLatin1() + "\r\n", &error))
        context.status.appendStatus(
            text::kWriteFailed + context.counterFilePath() + QStringLiteral(" (") + error + u')');
}

} // namespace

QString placeProtectedFile(AppContext& context, const QString& staged, const QString& extension)
{
    const WorkFileState& work = context.engine.work;
    ProtectedNameSequence names({context.folders.data(), work.workFilePath, context.settings.prsrvName,
        context.settings.prsrvSep, extension,
        convert::roundHalfEven(convert::numericValue(context.store.getAppValue(names::FileCount)))});
    for (;;) {
        QString error;
        platform::MoveResult moved = platform::MoveResult::Taken;
        if (!confirmReplace(context, names.candidate(), true))
            moved = platform::moveNoReplace(staged, names.candidate(), &error);
        if (moved == platform::MoveResult::Moved) {
            storeCounter(context, names.counter());
            return names.candidate();
        }
        if (moved == platform::MoveResult::Failed) {
            reportFileFailure(context, text::kWriteFailed, names.candidate(), error);
            return {};
        }
        if (const auto line = names.stepOverTaken())
            context.status.appendStatus(*line);
    }
}

namespace {

EngineRun protectPlain(AppContext& context, bool inDataOnly)
{
    WorkFileState& work = context.engine.work;
    EngineRun run;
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
    const QString staged = context.folders.temp() + QStringLiteral("/protect-")
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part");
    AtomicFile output(staged);
    setSink(stream, inDataOnly, output, run.data);
    StreamOutcome outcome = StreamOutcome::ReadFailed;
    if (openSource(source, stream) && (inDataOnly || output.open())) {
        const LevelPlan plan = LevelPlan::of(context.settings.securityLevel, length);
        const KeyPattern pattern(*key, kBlockSize);
        StopCheck stop(context, true);
        outcome = streamTransform(context, plan, pattern, stop, stream);
    } else if (source.isOpen()) {
        outcome = StreamOutcome::WriteFailed;
    }
    context.status.showProgress(0);

    if (outcome == StreamOutcome::Done && !inDataOnly) {
        const bool written
            = output.commit() && work.workModified && platform::setModifiedAt(staged, *work.workModified);
        if (!written) {
            reportFileFailure(context, text::kWriteFailed, staged, output.errorString());
            QFile::remove(staged);
        } else {
            run.outputPath = placeProtectedFile(
                context, staged, context.options.isf ? kShareFormatExtension : context.settings.defExt);
            QFile::remove(staged);
            if (!run.outputPath.isEmpty()) {
                run.savedPath = run.outputPath;
                context.engine.lastFilesProcessed << work.workFilePath;
                context.status.appendStatus(text::kFileSavedAs + run.outputPath);
            }
        }
    } else if (outcome == StreamOutcome::ReadFailed) {
        reportFileFailure(context, text::kReadFailed, work.workFilePath, source.errorString());
    } else if (outcome == StreamOutcome::WriteFailed) {
        reportFileFailure(context, text::kWriteFailed, staged, output.errorString());
    }
    if (outcome == StreamOutcome::Stopped)
        run.outcome = RunOutcome::Stopped;
    else if (outcome == StreamOutcome::Done && (inDataOnly || !run.outputPath.isEmpty()))
        run.outcome = RunOutcome::Done;
    else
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
        if (context.engine.keyLength < kMinimumKeyLength)
            return text::kKeyTooShort;
        return std::nullopt;
    }
    if (context.engine.password.isEmpty())
        return text::kEnterPassword;
    return std::nullopt;
}

} // namespace orvin
