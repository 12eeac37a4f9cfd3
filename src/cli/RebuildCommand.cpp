#include "cli/RebuildCommand.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/ZsplitArguments.h"
#include "zsplit/Rebuild.h"

#include <QFileInfo>

namespace orvin::cli {

int RebuildCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const auto parsed = parseZsplitArguments(arguments);
    if (!parsed || parsed->out.isEmpty() || !parsed->file.endsWith(QLatin1String(".src")))
        return kUsage;
    CliSession session(env);
    AppContext& context = session.context();
    prepareStart(context);
    zsplit::ZsplitState state;
    const auto outcome = zsplit::rebuildFile(context, state, QFileInfo(parsed->file).absoluteFilePath(),
        {QFileInfo(parsed->out).absoluteFilePath(), true});
    return outcome == zsplit::ZsplitOutcome::Done ? kSuccess : kFailed;
}

} // namespace orvin::cli
