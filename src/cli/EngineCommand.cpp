#include "cli/EngineCommand.h"

#include "app/Messages.h"
#include "app/SettingsLoader.h"
#include "app/Startup.h"
#include "app/StoreNames.h"
#include "cli/CliSession.h"
#include "cli/Password.h"
#include "engine/Classification.h"
#include "engine/Engine.h"
#include "engine/KeyFileChoice.h"
#include "engine/SecurityLevel.h"
#include "engine/WorkFile.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "platform/SecureWipe.h"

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
    QStringList files;
};

bool isKnownLevel(const QString& level)
{
    return level::isPasswordLevel(level) || level::isKeyFileLevel(level);
}

std::optional<Arguments> parse(const QStringList& list, bool allowsOut)
{
    Arguments parsed;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& word = list.at(i);
        const bool hasValue = i + 1 < list.size();
        if (word == QLatin1String("--isf")) {
            parsed.isf = true;
        } else if (word == QLatin1String("--password-stdin")) {
            parsed.passwordStdin = true;
        } else if (word == QLatin1String("--level") && hasValue) {
            parsed.level = list.at(++i);
        } else if (word == QLatin1String("--key-file") && hasValue) {
            parsed.keyFile = list.at(++i);
        } else if (word == QLatin1String("--key-length") && hasValue) {
            parsed.keyLength = list.at(++i);
        } else if (word == QLatin1String("--out") && hasValue && allowsOut) {
            parsed.out = list.at(++i);
        } else if (word.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            parsed.files << word;
        }
    }
    const bool valid = !parsed.files.isEmpty() && (parsed.level.isEmpty() || isKnownLevel(parsed.level))
        && (parsed.keyLength.isEmpty() || !parsed.keyFile.isEmpty())
        && (parsed.out.isEmpty() || parsed.files.size() == 1);
    return valid ? std::optional(parsed) : std::nullopt;
}

} // namespace

void loadSettings(AppContext& context)
{
    prepareStart(context);
    loadSettingsAtStart(context);
    if (context.settings.defExt.isEmpty())
        context.settings.defExt = context.store.getAppValue(names::DefaultExt);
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
    if (!arguments.keyFile.isEmpty()) {
        const QString length = arguments.keyLength.isEmpty()
            ? QString::number(QFileInfo(arguments.keyFile).size())
            : arguments.keyLength;
        keyfile::use(context, {arguments.keyFile, length, {}});
    }
    if (!arguments.isf && arguments.keyFile.isEmpty()) {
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
    const auto arguments = parse(list, allowsOut());
    if (!arguments)
        return kUsage;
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
        code = kFailed;
    }
    // As a batch run does: a protected memo-log is opened for the records and closed after.
    const bool reopenMemoLog = code == kSuccess && context.options.autoDesc
        && probeMemoLog(context.folders, QStringLiteral("pdb")).first;
    if (reopenMemoLog) {
        context.memoLog.tag = kAutomaticTag;
        runMemoLogProtection(context);
    }
    for (qsizetype i = 0; code == kSuccess && i < arguments->files.size(); ++i) {
        WorkFileState& work = context.engine.work;
        work = {};
        work.workFilePath = QFileInfo(arguments->files.at(i)).absoluteFilePath();
        loadWorkFile(context);
        if (work.workFileLength == 0) {
            context.status.appendStatus(text::kFailedToOpen + work.workFilePath);
            code = kFailed;
        } else {
            const bool wasProtected = work.isProtectedFile;
            const RecordSource source{QFileInfo(work.workFilePath).absolutePath(), work.workFilePath,
                context.settings.securityLevel};
            const EngineRun run = runFile(context, arguments->out);
            if (run.outcome != RunOutcome::Done)
                code = kFailed;
            else
                appendRecord(context.folders, context.status,
                    {context.options.autoDesc, context.options.restore, wasProtected}, source,
                    run.outputPath);
        }
    }
    if (reopenMemoLog)
        runMemoLogProtection(context);
    secure::wipe(context.engine.password);
    return code;
}

} // namespace orvin::cli
