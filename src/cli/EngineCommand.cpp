#include "cli/EngineCommand.h"

#include "app/Messages.h"
#include "app/NameSettings.h"
#include "app/SettingsLoader.h"
#include "app/StoreNames.h"
#include "cli/ArgumentParser.h"
#include "cli/CliSession.h"
#include "cli/Password.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "engine/Extensions.h"
#include "engine/KeyFileChoice.h"
#include "engine/SecurityLevel.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogRun.h"
#include "platform/FileSystem.h"
#include "platform/SecureWipe.h"
#include "platform/StopSignals.h"
#include "run/OutputGroup.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace orvin::cli {
namespace {

const QString kLevel = QStringLiteral("--level");
const QString kIsf = QStringLiteral("--isf");
const QString kKeyFile = QStringLiteral("--key-file");
const QString kKeyLength = QStringLiteral("--key-length");
const QString kOut = QStringLiteral("--out");
const QString kPasswordStdin = QStringLiteral("--password-stdin");
const QString kStrong = QStringLiteral("--strong");

struct Arguments {
    QString level; // as the engine spells it; empty: the program folder's default level
    bool isf = false;
    QString keyFile;
    QString keyLength;
    QString out;
    bool passwordStdin = false;
    bool strong = false;
    QStringList files;
};

const QStringList& knownLevels()
{
    static const QStringList levels
        = {level::kLow, level::kMed, level::kHigh, level::kHighPlus, level::kUigh, level::kVigh};
    return levels;
}

// The level as the engine spells it, whatever case it was typed in; empty when unknown.
QString canonicalLevel(const QString& typed)
{
    for (const QString& known : knownLevels()) {
        if (typed.compare(known, Qt::CaseInsensitive) == 0)
            return known;
    }
    return {};
}

// Why options that each make sense cannot work together; empty when they can. Each of these
// would otherwise be passed over in silence and the file protected some other way.
QString combinationProblem(const Arguments& a)
{
    if (!a.keyLength.isEmpty() && a.keyFile.isEmpty())
        return QStringLiteral("--key-length goes with --key-file");
    if (!a.keyLength.isEmpty()
        && !QRegularExpression(QStringLiteral("^[0-9]+$")).match(a.keyLength).hasMatch())
        return QStringLiteral("--key-length takes a number of bytes, not \"") + a.keyLength + u'"';
    if (!a.out.isEmpty() && a.files.size() > 1)
        return QStringLiteral("--out names one file, so it takes one FILE");
    if (a.isf && !a.keyFile.isEmpty())
        return QStringLiteral("--isf uses the share key, so it does not go with --key-file");
    if (a.isf && !a.level.isEmpty() && a.level != level::kHigh)
        return QStringLiteral("--isf works at High only");
    if (a.strong && !a.level.isEmpty())
        return QStringLiteral("--strong has no levels, so it does not go with --level");
    if (a.strong && !a.keyLength.isEmpty())
        return QStringLiteral("--strong uses the whole key file, so it does not go with --key-length");
    if (a.keyFile.isEmpty() && level::isKeyFileLevel(a.level) && !level::isPasswordLevel(a.level))
        return QStringLiteral("--level ") + a.level + QStringLiteral(" needs --key-file");
    if (!a.keyFile.isEmpty() && !a.level.isEmpty() && !level::isKeyFileLevel(a.level))
        return QStringLiteral("with --key-file the levels are High, Uigh, Vigh");
    return {};
}

// The arguments, or the one-line reason they are not usable.
std::optional<Arguments> parse(const QStringList& words, bool allowsOut, bool allowsStrong, QString& reason)
{
    QList<OptionSpec> known
        = {{kLevel, true}, {kIsf}, {kKeyFile, true}, {kKeyLength, true}, {kPasswordStdin}};
    if (allowsOut)
        known.append({kOut, true});
    if (allowsStrong)
        known.append({kStrong});
    const ParsedArguments parsed = parseArguments(words, known);
    if (!parsed.problem.isEmpty()) {
        reason = parsed.problem;
        return std::nullopt;
    }
    Arguments arguments{canonicalLevel(parsed.value(kLevel)), parsed.has(kIsf), parsed.value(kKeyFile),
        parsed.value(kKeyLength), parsed.value(kOut), parsed.has(kPasswordStdin), parsed.has(kStrong),
        parsed.operands};
    if (parsed.has(kLevel) && arguments.level.isEmpty())
        reason = QStringLiteral("unknown level \"") + parsed.value(kLevel)
            + QStringLiteral("\"; the levels are ") + knownLevels().join(QStringLiteral(", "));
    else if (arguments.files.isEmpty())
        reason = QStringLiteral("no FILE given");
    else
        reason = combinationProblem(arguments);
    return reason.isEmpty() ? std::optional(arguments) : std::nullopt;
}

} // namespace

void loadSettings(AppContext& context)
{
    loadSettingsAtStart(context);
    if (context.settings.defExt.isEmpty())
        context.settings.defExt = context.store.getAppValue(names::DefaultExt);
    applyNameSettingFallbacks(context);
    const QString level = context.store.getAppValue(names::DefaultLevel);
    context.settings.securityLevel = level.isEmpty() ? level::kHigh : level;
}

namespace {

// Applies the key options as the main window and the key-file window would. False when the
// key cannot work; the reason has been printed.
bool applyKeyOptions(
    AppContext& context, const Arguments& arguments, CliEnvironment& env, bool shareKeyByExtension)
{
    if (!arguments.level.isEmpty())
        context.settings.securityLevel = arguments.level;
    context.options.isf = arguments.isf;
    context.options.strong = arguments.strong;
    if (!arguments.keyFile.isEmpty()) {
        const qint64 size = platform::fileSize(arguments.keyFile);
        const QString length = arguments.keyLength.isEmpty() ? QString::number(size) : arguments.keyLength;
        if (!keyfile::use(context, {arguments.keyFile, length, {}}))
            return false; // "File not found !!" has been shown
        // The missing bytes would be taken as zeros: a key anybody could guess.
        bool counted = true; // digits beyond 64 bits are no count
        const qint64 wanted = arguments.keyLength.isEmpty() ? size : arguments.keyLength.toLongLong(&counted);
        if (!counted || wanted > size) {
            env.output.message(QStringLiteral("The key length ") + arguments.keyLength
                + QStringLiteral(" is larger than the key file ") + arguments.keyFile + QStringLiteral(" (")
                + QString::number(size) + QStringLiteral(" bytes)"));
            return false;
        }
    }
    // A strong file may need the password beside the key file.
    const bool passwordGiven = arguments.passwordStdin || qEnvironmentVariableIsSet("ORVIN_PASSWORD");
    if (!arguments.isf && (arguments.keyFile.isEmpty() || passwordGiven))
        context.engine.password = takePassword(env, arguments.passwordStdin);
    // A share-format file needs no secret: its extension names the key it was made with.
    const auto shareFormatFile
        = [](const QString& file) { return QFileInfo(file).suffix().toLower() == kShareFormatExtension; };
    if (shareKeyByExtension && context.engine.password.isEmpty() && arguments.keyFile.isEmpty()
        && std::all_of(arguments.files.begin(), arguments.files.end(), shareFormatFile))
        context.options.isf = true;
    // As the window's share-format run does: the share key always works at High.
    if (context.options.isf)
        context.settings.securityLevel = level::kHigh;
    context.engine.levelLabel = context.settings.securityLevel;

    if (const auto problem = keyMaterialProblem(context)) {
        env.output.message(*problem);
        if (*problem == text::kEnterPassword)
            env.output.message(kPasswordHint);
        return false;
    }
    return true;
}

} // namespace

QString EngineCommand::optionsUsage()
{
    return QStringLiteral("[--level L] [--isf] [--key-file F [--key-length N]] [--password-stdin]");
}

// The files of one command, their outputs made durable a group at a time: a file's line and
// memo-log record follow once its output is durable, in the order the files were given.
class EngineCommand::FileRuns {
public:
    FileRuns(AppContext& context, CliEnvironment& env)
        : context_(context)
        , env_(env)
    {
        context_.engine.outputGroup = &group_;
    }
    ~FileRuns() { context_.engine.outputGroup = nullptr; }
    FileRuns(const FileRuns&) = delete;
    FileRuns& operator=(const FileRuns&) = delete;

    struct File {
        QString path;
        RecordSource source;
        bool wasProtected = false;
    };

    void ended(const File& file, const EngineRun& run)
    {
        if (run.outcome == RunOutcome::Staged) {
            waiting_ << file;
            if (group_.full())
                commit();
            return;
        }
        commit();
        if (run.outcome == RunOutcome::Done)
            stored(file, run);
        else
            failed(file.path);
        records_.append(context_.folders, context_.status);
    }

    // Makes the waiting outputs durable and reports them.
    void commit()
    {
        if (group_.empty())
            return;
        const QList<EngineRun> runs = group_.commit(context_);
        for (qsizetype i = 0; i < runs.size(); ++i) {
            if (runs[i].outcome == RunOutcome::Done)
                stored(waiting_[i], runs[i]);
            else
                failed(waiting_[i].path);
        }
        waiting_.clear();
        records_.append(context_.folders, context_.status);
    }

    qsizetype failures() const { return failures_; }

private:
    void failed(const QString& path)
    {
        // A file stopped by a signal is no failure of its own.
        if (platform::stopSignal() != 0)
            return;
        ++failures_;
        env_.output.message(QStringLiteral("Failed: ") + platform::absolutePath(path));
    }

    void stored(const File& file, const EngineRun& run)
    {
        // The status log's own lines name the output only; a script matches it to its source here.
        env_.output.statusLine(file.source.workFilePath + QStringLiteral(" -> ") + run.savedPath);
        records_.add({context_.options.autoDesc, context_.options.restore, file.wasProtected}, file.source,
            run.outputPath);
    }

    AppContext& context_;
    CliEnvironment& env_;
    OutputGroup group_;
    QList<File> waiting_;
    RecordGroup records_;
    qsizetype failures_ = 0;
};

void EngineCommand::runOne(AppContext& context, FileRuns& runs, const QString& file, const QString& out)
{
    WorkFileState& work = context.engine.work;
    work = {};
    work.workFilePath = platform::absolutePath(file);
    loadWorkFile(context);
    if (work.workFileLength == 0) {
        context.status.appendStatus(text::kFailedToOpen + work.workFilePath);
        runs.ended({file, {}, false}, {});
        return;
    }
    const FileRuns::File done{file,
        {QFileInfo(work.workFilePath).absolutePath(), work.workFilePath, recordedLevel(context)},
        work.isProtectedFile};
    runs.ended(done, runFile(context, out));
}

int EngineCommand::run(CliEnvironment& env, const QStringList& words)
{
    QString reason;
    const auto arguments = parse(words, allowsOut(), allowsStrong(), reason);
    if (!arguments)
        return usageError(env, reason);
    CliSession session(env);
    AppContext& context = session.context();
    loadSettings(context);
    // Nobody is there to answer: restore mode, nothing replaced, nothing shown.
    context.options.restore = true;
    context.options.autoShow = false;
    context.options.confirmDelete = false;
    if (!applyKeyOptions(context, *arguments, env, usesShareKeyByExtension())) {
        secure::wipe(context.engine.password);
        return kFailed;
    }

    // SIGINT and SIGTERM stop the engine at the next block and end the batch; the memo-log is
    // put back in order before the exit. Asked only now, so that a prompt for the password can
    // still be left.
    platform::catchStopSignals();
    // As a batch run does: a protected memo-log is opened for the records and closed after.
    const bool reopenMemoLog = openMemoLogForRun(context);
    qsizetype failed = 0;
    {
        FileRuns runs(context, env);
        // A file the engine gave up on does not end the batch: it is named, and the rest go on.
        for (const QString& file : arguments->files) {
            if (platform::stopSignal() != 0)
                break;
            runOne(context, runs, file, arguments->out);
        }
        // What was finished before a stop stays finished.
        runs.commit();
        failed = runs.failures();
    }
    const int stopped = platform::stopSignal();
    platform::clearStopSignal();
    if (reopenMemoLog)
        closeMemoLogAfterRun(context);
    secure::wipe(context.engine.password);
    if (stopped != 0) {
        env.output.message(text::kStoppedBySignal);
        return 128 + stopped;
    }
    if (failed > 0 && arguments->files.size() > 1)
        env.output.message(QStringLiteral("%1 of %2 files failed.").arg(failed).arg(arguments->files.size()));
    return failed == 0 ? kSuccess : kFailed;
}

} // namespace orvin::cli
