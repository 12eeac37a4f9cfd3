#include "cli/SplitCommand.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/ZsplitArguments.h"
#include "zsplit/Split.h"

#include <QFileInfo>

namespace orvin::cli {

int SplitCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const auto parsed = parseZsplitArguments(arguments);
    if (!parsed)
        return kUsage;
    CliSession session(env);
    AppContext& context = session.context();
    prepareStart(context);
    const QString file = QFileInfo(parsed->file).absoluteFilePath();
    const QString name = parsed->out.isEmpty() ? file : QFileInfo(parsed->out).absoluteFilePath();
    zsplit::ZsplitState state;
    const auto outcome = zsplit::splitFile(context, state, file, {name, true});
    return outcome == zsplit::ZsplitOutcome::Done ? kSuccess : kFailed;
}

} // namespace orvin::cli
