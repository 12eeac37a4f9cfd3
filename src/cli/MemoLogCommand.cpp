/*
 * Runs the memolog protect or unprotect action without any questions. It takes one operand, loads
 * the settings so the engine uses the configured security level, and then requires that the source
 * log exists and the target does not. The password comes from the environment or from standard
 * input, runMemoLogProtection converts the file, and the password is wiped straight after. Success
 * is judged by which files are on disk afterwards, not by a returned value.
 */
#include "cli/MemoLogCommand.h"

#include "app/Messages.h"
#include "cli/ArgumentParser.h"
#include "cli/CliSession.h"
#include "cli/EngineCommand.h"
#include "cli/Password.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "platform/SecureWipe.h"

namespace orvin::cli {

int MemoLogCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const QString fromStdinOption = QStringLiteral("--password-stdin");
    const ParsedArguments parsed = parseArguments(arguments, {{fromStdinOption}});
    if (!parsed.problem.isEmpty())
        return usageError(env, parsed.problem);
    const QStringList actions = {QStringLiteral("protect"), QStringLiteral("unprotect")};
    if (parsed.operands.size() != 1 || !actions.contains(parsed.operands.first()))
        return usageError(env, QStringLiteral("memolog takes protect or unprotect"));
    // Only "protect", the first entry in actions, sets protecting; "unprotect" leaves it false.
    const bool protecting = parsed.operands.first() == actions.first();

    CliSession session(env);
    AppContext& context = session.context();
    loadSettings(context);
    context.engine.levelLabel = context.settings.securityLevel;
    // Protect reads the txt log and writes the pdb one, and unprotect does the reverse, so one
    // pair of paths serves both directions.
    const QString source = protecting ? QStringLiteral("txt") : QStringLiteral("pdb");
    const QString target = protecting ? QStringLiteral("pdb") : QStringLiteral("txt");
    const QString sourcePath = memoLogPath(context.folders, source);
    const QString targetPath = memoLogPath(context.folders, target);
    // Refused unless the source is present and the target is absent, so the conversion never
    // starts with a file already in the target's place.
    if (!probeMemoLog(context.folders, source).first || probeMemoLog(context.folders, target).first) {
        env.output.message(QStringLiteral("There is no ") + sourcePath + QStringLiteral(" to ")
            + parsed.operands.first() + QStringLiteral(", or ") + targetPath
            + QStringLiteral(" is in the way"));
        return kFailed;
    }
    // An empty result, from either the environment or standard input, stops the run before any
    // file is touched.
    context.engine.password = takePassword(env, parsed.has(fromStdinOption));
    if (context.engine.password.isEmpty()) {
        env.output.message(text::kEnterPasswordAndRetry);
        env.output.message(kPasswordHint);
        return kFailed;
    }
    context.memoLog.tag = kAutomaticTag;
    runMemoLogProtection(context);
    // Wiped before the outcome is checked, so the password is held no longer than the conversion.
    secure::wipe(context.engine.password);
    // Done only when the target now exists and the source is gone; a run that left both files, or
    // neither, fails.
    const bool done
        = probeMemoLog(context.folders, target).first && !probeMemoLog(context.folders, source).first;
    if (!done)
        return kFailed;
    env.output.statusLine(sourcePath + QStringLiteral(" -> ") + targetPath);
    return kSuccess;
}

} // namespace orvin::cli
