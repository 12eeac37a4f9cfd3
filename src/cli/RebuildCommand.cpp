#include "cli/RebuildCommand.h"

#include "cli/CliSession.h"
#include "cli/ZsplitArguments.h"
#include "platform/FileSystem.h"
#include "zsplit/Rebuild.h"

#include <QFileInfo>

namespace orvin::cli {

int RebuildCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    QString reason;
    const auto parsed = parseZsplitArguments(arguments, reason);
    if (!parsed)
        return usageError(env, reason);
    if (parsed->out.isEmpty())
        return usageError(env, QStringLiteral("rebuild needs --out PATH"));
    if (!parsed->file.endsWith(QLatin1String(".src")))
        return usageError(env, QStringLiteral("rebuild takes the source piece, a file ending in .src"));
    CliSession session(env);
    AppContext& context = session.context();
    const QString piece = platform::absolutePath(parsed->file);
    const QString out = platform::absolutePath(parsed->out);
    zsplit::ZsplitState state;
    if (zsplit::rebuildFile(context, state, piece, {out, true}) != zsplit::ZsplitOutcome::Done)
        return kFailed;
    env.output.statusLine(piece + QStringLiteral(" -> ") + out);
    return kSuccess;
}

} // namespace orvin::cli
