/*
 * Splits one file. The piece names come from --out when it is given and from the file itself
 * otherwise, and both paths are made absolute before splitFile runs.
 */
#include "cli/SplitCommand.h"

#include "cli/CliSession.h"
#include "cli/ZsplitArguments.h"
#include "platform/FileSystem.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/Split.h"

#include <QFileInfo>

namespace orvin::cli {

int SplitCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    QString reason;
    const auto parsed = parseZsplitArguments(arguments, reason);
    if (!parsed)
        return usageError(env, reason);
    CliSession session(env);
    AppContext& context = session.context();
    const QString file = platform::absolutePath(parsed->file);
    const QString name = parsed->out.isEmpty() ? file : platform::absolutePath(parsed->out);
    zsplit::ZsplitState state;
    if (zsplit::splitFile(context, state, file, {name, true}) != zsplit::ZsplitOutcome::Done)
        return kFailed;
    // After a Done outcome, the printed names are worked out again from the same name by
    // pieceNames, source piece first and then chain piece.
    const zsplit::PieceNames pieces = zsplit::pieceNames(name);
    for (const QString& piece : {pieces.source, pieces.chain})
        env.output.statusLine(file + QStringLiteral(" -> ") + piece);
    return kSuccess;
}

} // namespace orvin::cli
