/*
 * Sorts one command's words into options and operands in a single pass; at the first problem it
 * stops and returns what it has gathered so far, with the reason set.
 */
#include "cli/ArgumentParser.h"

#include <algorithm>

namespace orvin::cli {

ParsedArguments parseArguments(const QStringList& words, const QList<OptionSpec>& known)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (optionsEnded || word == QLatin1String("-") || !word.startsWith(u'-')) {
            parsed.operands << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const auto option = std::find_if(known.begin(), known.end(),
            [&word](const OptionSpec& candidate) { return candidate.name == word; });
        if (option == known.end()) {
            parsed.problem = QStringLiteral("unknown option ") + word;
            return parsed;
        }
        // has() looks at the map before operator[] below adds the word, so a second "--isf" is
        // caught here.
        if (parsed.has(word) && !option->repeatable) {
            parsed.problem = word + QStringLiteral(" is given twice");
            return parsed;
        }
        // The word is entered even when it takes no value, which is how has() later sees a switch.
        QStringList& values = parsed.options[word];
        if (!option->takesValue)
            continue;
        // For example, words {"--level"}: i is 0 and the size is 1, so the value is missing.
        if (i + 1 == words.size()) {
            parsed.problem = word + QStringLiteral(" needs a value");
            return parsed;
        }
        values << words.at(++i);
    }
    return parsed;
}

} // namespace orvin::cli
