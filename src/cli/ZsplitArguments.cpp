#include "cli/ZsplitArguments.h"

namespace orvin::cli {

std::optional<ZsplitArguments> parseZsplitArguments(const QStringList& arguments)
{
    ZsplitArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (word == QLatin1String("--out") && i + 1 < arguments.size() && parsed.out.isEmpty())
            parsed.out = arguments.at(++i);
        else if (word.startsWith(QLatin1String("--")) || !parsed.file.isEmpty())
            return std::nullopt;
        else
            parsed.file = word;
    }
    if (parsed.file.isEmpty())
        return std::nullopt;
    return parsed;
}

} // namespace orvin::cli
