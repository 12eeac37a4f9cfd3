#include "cli/MemoLogCommand.h"

#include "app/Messages.h"
#include "cli/CliSession.h"
#include "cli/EngineCommand.h"
#include "cli/Password.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "platform/SecureWipe.h"

namespace orvin::cli {

int MemoLogCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    QStringList rest = arguments;
    const bool fromStdin = rest.removeAll(QStringLiteral("--password-stdin")) > 0;
    const bool protecting = rest.size() == 1 && rest.first() == QLatin1String("protect");
    if (!protecting && rest != QStringList{QStringLiteral("unprotect")}) {
        env.err << "orvin-cli: memolog takes protect or unprotect" << Qt::endl;
        return kUsage;
    }

    CliSession session(env);
    AppContext& context = session.context();
    loadSettings(context);
    context.engine.levelLabel = context.settings.securityLevel;
    const QString source = protecting ? QStringLiteral("txt") : QStringLiteral("pdb");
    const QString target = protecting ? QStringLiteral("pdb") : QStringLiteral("txt");
    if (!probeMemoLog(context.folders, source).first || probeMemoLog(context.folders, target).first) {
        env.err << "There is no " << memoLogPath(context.folders, source) << " to "
                << (protecting ? "protect" : "unprotect") << ", or " << memoLogPath(context.folders, target)
                << " is in the way" << Qt::endl;
        return kFailed;
    }
    context.engine.password = takePassword(env, fromStdin);
    if (context.engine.password.isEmpty()) {
        env.err << text::kEnterPasswordAndRetry << Qt::endl << kPasswordHint << Qt::endl;
        return kFailed;
    }
    context.memoLog.tag = kAutomaticTag;
    runMemoLogProtection(context);
    secure::wipe(context.engine.password);
    const bool done
        = probeMemoLog(context.folders, target).first && !probeMemoLog(context.folders, source).first;
    return done ? kSuccess : kFailed;
}

} // namespace orvin::cli
