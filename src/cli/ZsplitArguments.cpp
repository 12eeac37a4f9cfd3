/*
 * Parses the single file and optional --out that split and rebuild share, reporting the reason
 * when they are not usable.
 */
#include "cli/ZsplitArguments.h"

#include "cli/ArgumentParser.h"

namespace orvin::cli {

std::optional<ZsplitArguments> parseZsplitArguments(const QStringList& arguments, QString& reason)
{
    const QString out = QStringLiteral("--out");
    const ParsedArguments parsed = parseArguments(arguments, {{out, true}});
    reason = parsed.problem;
    // The operand count is checked only when the parser found no problem, so the parser's reason
    // is kept; three operands give "one FILE at a time, not 3".
    if (reason.isEmpty() && parsed.operands.size() != 1)
        reason = parsed.operands.isEmpty()
            ? QStringLiteral("no FILE given")
            : QStringLiteral("one FILE at a time, not ") + QString::number(parsed.operands.size());
    if (!reason.isEmpty())
        return std::nullopt;
    // value(out) is empty when --out was not given.
    return ZsplitArguments{parsed.operands.first(), parsed.value(out)};
}

} // namespace orvin::cli
