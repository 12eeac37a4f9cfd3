#include "cli/EngineCommand.h"

#include "app/Messages.h"
#include "app/NameSettings.h"
#include "app/SettingsLoader.h"
#include "app/StoreNames.h"
#include "cli/CliSession.h"
#include "cli/Password.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "engine/Extensions.h"
#include "engine/KeyFileChoice.h"
#include "engine/SecurityLevel.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogRun.h"
#include "platform/SecureWipe.h"
#include "platform/StopSignals.h"

#include <QFileInfo>

#include <algorithm>

namespace orvin::cli {
namespace {

struct Arguments {
    QString level;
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

// The arguments, or the one-line reason they are not usable.
std::optional<Arguments> parse(const QStringList& list, bool allowsOut, bool allowsStrong, QString& reason)
{
    const QStringList valued = {QStringLiteral("--level"), QStringLiteral("--key-file"),
        QStringLiteral("--key-length"), QStringLiteral("--out")};
    Arguments parsed;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& word = list.at(i);
        if (valued.contains(word) && i + 1 == list.size()) {
            reason = word + QStringLiteral(" needs a value");
            return std::nullopt;
        }
        if (word == QLatin1String("--isf")) {
            parsed.isf = true;
        } else if (word == QLatin1String("--strong") && allowsStrong) {
            parsed.strong = true;
        } else if (word == QLatin1String("--password-stdin")) {
            parsed.passwordStdin = true;
        } else if (word == QLatin1String("--level")) {
            parsed.level = canonicalLevel(list.at(++i));
            if (parsed.level.isEmpty()) {
                reason = QStringLiteral("unknown level \"") + list.at(i)
                    + QStringLiteral("\"; the levels are ") + knownLevels().join(QStringLiteral(", "));
                return std::nullopt;
            }
        } else if (word == QLatin1String("--key-file")) {
            parsed.keyFile = list.at(++i);
        } else if (word == QLatin1String("--key-length")) {
            parsed.keyLength = list.at(++i);
        } else if (word == QLatin1String("--out") && allowsOut) {
            parsed.out = list.at(++i);
        } else if (word.startsWith(QLatin1String("--"))) {
            reason = QStringLiteral("unknown option ") + word;
            return std::nullopt;
        } else {
            parsed.files << word;
        }
    }
    if (parsed.files.isEmpty())
        reason = QStringLiteral("no FILE given");
    else if (!parsed.keyLength.isEmpty() && parsed.keyFile.isEmpty())
        reason = QStringLiteral("--key-length goes with --key-file");
    else if (!parsed.out.isEmpty() && parsed.files.size() > 1)
        reason = QStringLiteral("--out names one file, so it takes one FILE");
    return reason.isEmpty() ? std::optional(parsed) : std::nullopt;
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

// Applies the key options as the main window and the key-file window would.
void applyKeyOptions(
    AppContext& context, const Arguments& arguments, CliEnvironment& env, bool shareKeyByExtension)
{
    if (!arguments.level.isEmpty())
        context.settings.securityLevel = arguments.level;
    context.engine.levelLabel = context.settings.securityLevel;
    context.options.isf = arguments.isf;
    context.options.strong = arguments.strong;
    if (!arguments.keyFile.isEmpty()) {
        const QString length = arguments.keyLength.isEmpty()
            ? QString::number(QFileInfo(arguments.keyFile).size())
            : arguments.keyLength;
        keyfile::use(context, {arguments.keyFile, length, {}});
    }
    // A strong file may need the password beside the key file.
    const bool passwordGiven = arguments.passwordStdin || qEnvironmentVariableIsSet("ORVIN_PASSWORD");
    if (!arguments.isf && (arguments.keyFile.isEmpty() || passwordGiven)) {
        context.engine.password = takePassword(env, arguments.passwordStdin);
    }
    // A share-format file needs no secret: its extension names the key it was made with.
    const auto shareFormatFile
        = [](const QString& file) { return QFileInfo(file).suffix().toLower() == kShareFormatExtension; };
    if (shareKeyByExtension && context.engine.password.isEmpty() && arguments.keyFile.isEmpty()
        && std::all_of(arguments.files.begin(), arguments.files.end(), shareFormatFile))
        context.options.isf = true;
}

} // namespace

QString EngineCommand::optionsUsage()
{
    return QStringLiteral("[--level L] [--isf] [--key-file F [--key-length N]] [--password-stdin]");
}

int EngineCommand::run(CliEnvironment& env, const QStringList& list)
{
    QString reason;
    const auto arguments = parse(list, allowsOut(), allowsStrong(), reason);
    if (!arguments) {
        env.err << "orvin-cli: " << reason << Qt::endl;
        return kUsage;
    }
    CliSession session(env);
    AppContext& context = session.context();
    loadSettings(context);
    applyKeyOptions(context, *arguments, env, usesShareKeyByExtension());
    // Nobody is there to answer: restore mode, nothing replaced, nothing shown.
    context.options.restore = true;
    context.options.autoShow = false;
    context.options.confirmDelete = false;

    int code = kSuccess;
    const auto problem = keyMaterialProblem(context);
    if (!arguments->keyFile.isEmpty() && !context.options.keyFile) {
        code = kFailed; // "File not found !!" has been shown
    } else if (problem) {
        env.err << *problem << Qt::endl;
        if (*problem == text::kEnterPassword)
            env.err << kPasswordHint << Qt::endl;
        code = kFailed;
    }
    // SIGINT and SIGTERM stop the engine at the next block; the memo-log is put back in order
    // before the exit. Asked only now, so that a prompt for the password can still be left.
    platform::catchStopSignals();
    // As a batch run does: a protected memo-log is opened for the records and closed after.
    const bool reopenMemoLog = code == kSuccess && openMemoLogForRun(context);
    for (qsizetype i = 0; code == kSuccess && platform::stopSignal() == 0 && i < arguments->files.size();
         ++i) {
        WorkFileState& work = context.engine.work;
        work = {};
        work.workFilePath = QFileInfo(arguments->files.at(i)).absoluteFilePath();
        loadWorkFile(context);
        if (work.workFileLength == 0) {
            context.status.appendStatus(text::kFailedToOpen + work.workFilePath);
            code = kFailed;
        } else {
            const bool wasProtected = work.isProtectedFile;
            const RecordSource source{
                QFileInfo(work.workFilePath).absolutePath(), work.workFilePath, recordedLevel(context)};
            const EngineRun run = runFile(context, arguments->out);
            if (run.outcome != RunOutcome::Done)
                code = kFailed;
            else
                appendRecord(context.folders, context.status,
                    {context.options.autoDesc, context.options.restore, wasProtected}, source,
                    run.outputPath);
        }
    }
    const int stopped = platform::stopSignal();
    platform::clearStopSignal();
    if (reopenMemoLog)
        closeMemoLogAfterRun(context);
    if (stopped != 0) {
        env.err << text::kStoppedBySignal << Qt::endl;
        code = 128 + stopped;
    }
    secure::wipe(context.engine.password);
    return code;
}

} // namespace orvin::cli
