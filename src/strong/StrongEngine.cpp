#include "strong/StrongEngine.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "platform/NativeName.h"
#include "run/FileFailure.h"
#include "run/OutputGroup.h"
#include "run/ProtectedPlacement.h"
#include "run/RunControl.h"
#include "run/SourceCheck.h"
#include "run/ViewFile.h"
#include "strong/StrongFormat.h"
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

#include <fcntl.h>

namespace orvin {
namespace {

using namespace strong;

// The key the person gave: the password, the key file in key-file mode, or both. Protecting
// refuses a key file too short to be a secret, measured on the bytes read; restoring takes
// what a file was made with.
std::optional<KeyInput> keyInput(AppContext& context, bool protecting, QString& problem)
{
    if (context.options.isf) {
        problem = text::kStrongRefusesShareKey;
        return std::nullopt;
    }
    KeyInput input{context.engine.password, {}};
    if (context.options.keyFile) {
        const QString& path = context.engine.keyFilePath;
        auto keyFile = digestKeyFile(path);
        if (!keyFile) {
            problem = text::kKeyFileUnreadable + path;
            return std::nullopt;
        }
        if (protecting && keyFile->bytes < kMinKeyFileBytes) {
            problem = text::kStrongKeyFileTooShort + path;
            return std::nullopt;
        }
        input.keyFileDigest = std::move(keyFile->digest);
    }
    if (input.empty()) {
        problem = text::kEnterPassword;
        return std::nullopt;
    }
    return input;
}

// The cache of derived keys for this input; a new input starts a new cache. The run holds
// it, so that forgetting the keys meanwhile (the password box emptied) leaves the run whole.
std::shared_ptr<KeyCache> keyCache(AppContext& context, bool protecting, QString& problem)
{
    auto input = keyInput(context, protecting, problem);
    if (!input)
        return nullptr;
    auto& cache = context.engine.strongKeys;
    if (!cache || cache->input().password != input->password
        || cache->input().keyFileDigest != input->keyFileDigest)
        cache = std::make_shared<KeyCache>(std::move(*input));
    return cache;
}

// The key a header names, derived aside: meanwhile the window goes on and Halt is answered.
DerivedKey keyFor(AppContext& context, KeyCache& cache, const Header& header, StopCheck& stop)
{
    return cache.key(header.keySources, header.kdf, header.salt, [&context, &stop] {
        context.port.yield();
        return stop.mayContinue();
    });
}

// Reads the source on the reader thread, writes on the writer thread; between chunks the
// caller's thread shows progress, looks at the stop request and lets the window work.
StreamIo streamIo(QFile& source, const std::function<bool(const char*, qint64)>& write, RunProgress& progress,
    StopCheck& stop, AppContext& context, quint64 total)
{
    return {[&source](char* data, qint64 size) { return source.read(data, size); }, write,
        [&progress, &stop, &context, total](quint64 done) {
            progress.report(total == 0 ? 100 : int(done * 100 / total));
            context.port.yield();
            return stop.mayContinue();
        }};
}

std::function<bool(const char*, qint64)> sink(bool inDataOnly, AtomicFile& output, QByteArray& data)
{
    if (inDataOnly)
        return [&data](const char* bytes, qint64 size) { return data.append(bytes, size), true; };
    return [&output](const char* bytes, qint64 size) { return output.write(bytes, size); };
}

bool openForStream(QFile& file)
{
    if (!platform::openFile(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

// The longest file name Linux file systems take, in bytes.
constexpr qsizetype kNameMax = NAME_MAX;

bool fits(const QString& name)
{
    return platform::nativePath(name).size() <= kNameMax;
}

// The name the file was protected from, as one plain file name; a name that would leave the
// folder, hide a control character or pass the longest name a folder takes gives way to the
// protected file's own base name.
QString safeFileName(const QString& name, const QString& protectedPath)
{
    const bool usable = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/') && fits(name) && std::none_of(name.cbegin(), name.cend(), [](QChar c) {
               return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
           });
    return usable ? name : QFileInfo(protectedPath).completeBaseName();
}

// `name` with "-N" before its extension, the part before it shortened where the whole would
// not fit in a file name.
QString numberedName(const QString& name, int number)
{
    if (number == 0)
        return name;
    const QString suffix = QFileInfo(name).suffix();
    QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    QString tail = u'-' + QString::number(number) + (suffix.isEmpty() ? QString() : u'.' + suffix);
    if (!fits(tail)) {
        base = name;
        tail = u'-' + QString::number(number);
    }
    while (!base.isEmpty() && !fits(base + tail)) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + tail;
}

EngineRun failRestore(AppContext& context)
{
    context.port.setBusy(false);
    context.status.showProgress(0);
    context.engine.work.workFileLength = 0;
    context.port.ask({text::kWrongPassword, text::kInvalidFileTitle, Buttons::Ok, Icon::Information});
    return {};
}

// Why a strong file was not opened when its key was not derived.
EngineRun refuseWithoutKey(AppContext& context, Derivation outcome, const QString& path)
{
    EngineRun run;
    switch (outcome) {
    case Derivation::Stopped:
        context.port.setBusy(false);
        context.status.showProgress(0);
        run.outcome = RunOutcome::Stopped;
        return run;
    case Derivation::TooCostly:
    case Derivation::OutOfMemory:
        context.port.setBusy(false);
        context.port.ask(
            {(outcome == Derivation::TooCostly ? text::kStrongTooCostly : text::kStrongOutOfMemory) + path,
                {}, Buttons::Ok, Icon::Critical});
        return run;
    case Derivation::Derived:
    case Derivation::NoMatch:
        break;
    }
    return failRestore(context);
}

// Moves the restored file to its name in the UData folder (or the caller's), never over a file.
// "File Saved as: " is left to the caller, who knows when the name is durable.
RunOutcome placeRestored(AppContext& context, AtomicFile& output, const QString& fileName,
    const RestoreTarget& target, EngineRun& run, platform::FolderSync folderSync)
{
    for (int number = 0;; ++number) {
        const QString candidate = !target.path.isEmpty()
            ? target.path
            : context.folders.udata() + u'/' + numberedName(fileName, number);
        const auto moved = output.commitNew(candidate, folderSync);
        if (moved == platform::MoveResult::Moved) {
            run.savedPath = candidate;
            return RunOutcome::Done;
        }
        if (moved == platform::MoveResult::Failed) {
            reportFileFailure(context, text::kWriteFailed, candidate, output.errorString());
            return RunOutcome::Failed;
        }
        if (!target.path.isEmpty()) {
            context.port.ask({text::fileExists(candidate), {}, Buttons::Ok, Icon::Critical});
            return RunOutcome::Failed;
        }
        context.status.appendStatus(text::kFileExistsAdding + u'-' + QString::number(number + 1));
    }
}

} // namespace

EngineRun protectStrong(AppContext& context, bool inDataOnly)
{
    WorkFileState& work = context.engine.work;
    EngineRun run;
    QString problem;
    const auto cache = keyCache(context, true, problem);
    const quint64 size = quint64(work.workFileLength);
    work.workFileLength = 0;
    if (!cache) {
        context.port.ask({problem, {}, Buttons::Ok, Icon::Critical});
        return run;
    }
    context.port.setBusy(true);
    Header header;
    header.keySources = cache->input().sources();
    header.salt = cache->runSalt();
    StopCheck stop(context, true);
    const DerivedKey key = keyFor(context, *cache, header, stop);
    if (!key.key) {
        context.port.setBusy(false);
        if (key.outcome == Derivation::Stopped)
            run.outcome = RunOutcome::Stopped;
        else
            context.port.ask({text::kStrongOutOfMemory + work.workFilePath, {}, Buttons::Ok, Icon::Critical});
        return run;
    }
    const auto modified = work.workModified.value_or(timespec{});
    const Metadata metadata{
        QFileInfo(work.workFilePath).fileName(), qint64(modified.tv_sec), quint32(modified.tv_nsec), size};

    QFile source(work.workFilePath);
    // Staged in the Data folder itself, so the final name is a rename on the same file system.
    auto staged = std::make_unique<AtomicFile>(context.folders.data() + u'/' + kStrongStaging);
    AtomicFile& output = *staged;
    RunProgress progress(context);
    StreamResult result = StreamResult::ReadFailed;
    if (openForStream(source) && (inDataOnly || output.open()))
        result = seal(*key.key, header, metadata,
            streamIo(source, sink(inDataOnly, output, run.data), progress, stop, context, size));
    else if (source.isOpen())
        result = StreamResult::WriteFailed;
    context.status.showProgress(0);
    if (result == StreamResult::Done) {
        run.verifiedSource = verifiedSource(context, source);
        if (!run.verifiedSource)
            result = StreamResult::Changed;
    }

    // A small file may wait for the run's output group to name it with others.
    if (result == StreamResult::Done && !inDataOnly
        && !stageProtectedFile(context, staged, qint64(size), kExtension, run)) {
        if (!output.finish()) {
            reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
        } else {
            run.outputPath = placeProtectedFile(context, output, kExtension);
            if (!run.outputPath.isEmpty()) {
                run.savedPath = run.outputPath;
                context.engine.lastFilesProcessed << work.workFilePath;
                context.status.appendStatus(text::kFileSavedAs + run.outputPath);
            }
        }
    } else if (result == StreamResult::ReadFailed) {
        reportFileFailure(context, text::kReadFailed, work.workFilePath, source.errorString());
    } else if (result == StreamResult::Changed) {
        reportFileFailure(context, text::kReadFailed, work.workFilePath, text::kChangedWhileRead);
    } else if (result == StreamResult::WriteFailed) {
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
    }
    if (result == StreamResult::Stopped)
        run.outcome = RunOutcome::Stopped;
    else if (result == StreamResult::Done && (inDataOnly || !run.outputPath.isEmpty()))
        run.outcome = RunOutcome::Done;
    else
        run.data.clear();
    context.port.setBusy(false);
    return run;
}

EngineRun restoreStrong(AppContext& context, bool inDataOnly, const RestoreTarget& target)
{
    WorkFileState& work = context.engine.work;
    const QString protectedPath = work.workFilePath;
    const quint64 size = quint64(work.workFileLength);
    work.workFileLength = 0;
    QString problem;
    const auto cache = keyCache(context, false, problem);
    if (!cache) {
        context.port.ask({problem, {}, Buttons::Ok, Icon::Critical});
        return {};
    }
    context.port.setBusy(true);
    QFile source(protectedPath);
    EngineRun run;
    const bool forViewing = !inDataOnly && !context.options.restore;
    // Each run stages under a name of its own, so two restores at once never share a file.
    auto staged = std::make_unique<AtomicFile>(context.folders.temp() + u'/' + kStrongStaging);
    AtomicFile& output = *staged;
    // A name that needs nobody's answer lets the output wait for its group's one sync.
    OutputGroup* group = context.engine.outputGroup;
    const bool grouped = group && !inDataOnly && !forViewing && !context.options.autoShow
        && OutputGroup::takes(qint64(size));
    RunProgress progress(context);
    StopCheck stop(context, false);
    const StreamIo io = streamIo(source, sink(inDataOnly, output, run.data), progress, stop, context, size);
    const auto header = openForStream(source) ? readHeader(io) : std::nullopt;
    if (!header)
        return failRestore(context);
    const DerivedKey key = keyFor(context, *cache, *header, stop);
    if (!key.key)
        return refuseWithoutKey(context, key.outcome, protectedPath);
    if (!inDataOnly && !output.open()) {
        context.port.setBusy(false);
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
        return {};
    }
    Metadata metadata;
    const StreamResult result = open(*key.key, *header, io, metadata);
    context.status.showProgress(0);
    if (result == StreamResult::Stopped) {
        output.cancel();
        context.port.setBusy(false);
        run.outcome = RunOutcome::Stopped;
        return run;
    }
    if (result == StreamResult::WriteFailed
        || (result == StreamResult::Done && !inDataOnly && !grouped && !output.finish())) {
        context.port.setBusy(false);
        reportFileFailure(context, text::kWriteFailed, output.path(), output.errorString());
        output.cancel();
        return {};
    }
    // A file that changed while it was read is told as what it is, not as a wrong password.
    run.verifiedSource = verifiedSource(context, source);
    if (!run.verifiedSource) {
        output.cancel();
        context.port.setBusy(false);
        reportFileFailure(context, text::kReadFailed, protectedPath, text::kChangedWhileRead);
        return {};
    }
    if (result != StreamResult::Done) {
        output.cancel();
        run.data.clear();
        return failRestore(context);
    }
    const QString fileName = safeFileName(metadata.fileName, protectedPath);
    if (inDataOnly) {
        run.outcome = RunOutcome::Done;
    } else if (forViewing) {
        const QString swap = context.viewFilePath();
        if (!keepViewFile(context, output)) {
            reportFileFailure(context, text::kWriteFailed, swap, output.errorString());
            context.port.setBusy(false);
            return {};
        }
        context.engine.saveEnabled = true;
        context.engine.saveFolder = context.folders.udata() + u'/';
        const QString extension = QFileInfo(fileName).suffix().toLower();
        context.engine.savePattern
            = extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension;
        if (context.options.autoShow)
            context.port.showContent(swap, fileName);
        run.outcome = RunOutcome::Done;
    } else if (grouped) {
        group->add({std::move(staged), qint64(size), false, {}, run.verifiedSource,
            [fileName, target](AppContext& atCommit, AtomicFile& written, CounterBlock&) {
                EngineRun placed;
                placed.outcome = placeRestored(
                    atCommit, written, fileName, target, placed, platform::FolderSync::ByCaller);
                return placed;
            }});
        run.outcome = RunOutcome::Staged;
    } else {
        run.outcome = placeRestored(context, output, fileName, target, run, platform::FolderSync::Now);
        if (run.outcome == RunOutcome::Done)
            context.status.appendStatus(text::kFileSavedAs + run.savedPath);
        if (run.outcome == RunOutcome::Done && context.options.autoShow)
            context.port.showContent(run.savedPath, run.savedPath);
    }
    context.port.setBusy(false);
    return run;
}

QList<StagingPlace> strongStagingPlaces(const ProgramFolders& folders)
{
    const QString names = stagedNamesFor(QFileInfo(kStrongStaging).completeBaseName());
    return {{folders.data(), names}, {folders.temp(), names}};
}

void forgetStrongKeys(AppContext& context)
{
    context.engine.strongKeys.reset();
}

void forgetStrongKeysWithoutPassword(AppContext& context)
{
    if (context.engine.password.isEmpty())
        forgetStrongKeys(context);
}

} // namespace orvin
