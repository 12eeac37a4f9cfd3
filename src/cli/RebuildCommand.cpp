/*
 * Implements rebuild. It parses the file and --out arguments shared with split, insists on an
 * output path and a source piece, makes both paths absolute, and lets zsplit::rebuildFile do the
 * work. The "piece -> out" status line is printed only on a Done outcome.
 */
#include "cli/RebuildCommand.h"

#include "cli/CliSession.h"
#include "cli/ZsplitArguments.h"
#include "platform/FileSystem.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/Rebuild.h"

#include <QFileInfo>

namespace orvin::cli {

int RebuildCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    QString reason;
    const auto parsed = parseZsplitArguments(arguments, reason);
    if (!parsed)
        return usageError(env, reason);
    // The shared parser treats --out as optional; rebuild requires it.
    if (parsed->out.isEmpty())
        return usageError(env, QStringLiteral("rebuild needs --out PATH"));
    // A source piece as the window's "D&o" knows one: "src" after the first "." of the name.
    if (zsplit::actionFor(parsed->file) != zsplit::ZsplitAction::Rebuild)
        return usageError(env,
            QStringLiteral("rebuild takes the source piece, a file whose name ends in .src "
                           "after its only \".\""));
    CliSession session(env);
    AppContext& context = session.context();
    const QString piece = platform::absolutePath(parsed->file);
    const QString out = platform::absolutePath(parsed->out);
    // A fresh state for each run, since the command handles exactly one piece.
    zsplit::ZsplitState state;
    if (zsplit::rebuildFile(context, state, piece, {out, true}) != zsplit::ZsplitOutcome::Done)
        return kFailed;
    env.output.statusLine(piece + QStringLiteral(" -> ") + out);
    return kSuccess;
}

} // namespace orvin::cli
