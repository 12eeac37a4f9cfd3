#include "cli/RebuildCommand.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/ZsplitArguments.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/Rebuild.h"

#include <QFileInfo>

namespace orvin::cli {

int RebuildCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const auto parsed = parseZsplitArguments(arguments);
    // A source piece as the window's "D&o" knows one: "src" after the first "." of the name.
    if (!parsed || parsed->out.isEmpty() || zsplit::actionFor(parsed->file) != zsplit::ZsplitAction::Rebuild)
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
