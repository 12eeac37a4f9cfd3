#include "cli/FindCommand.h"

#include "app/Messages.h"
#include "platform/Volumes.h"
#include "search/FolderWalk.h"
#include "search/SearchCommands.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace orvin::cli {
namespace {

struct Arguments {
    QString keyword;
    MatchMode mode = MatchMode::Contains;
    bool all = false;
    QStringList roots;
};

std::optional<Arguments> parse(const QStringList& list)
{
    Arguments parsed;
    bool keywordGiven = false;
    bool exact = false;
    bool matchExtension = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& word = list.at(i);
        if (word == QLatin1String("--exact")) {
            exact = true;
        } else if (word == QLatin1String("--match-ext")) {
            matchExtension = true;
        } else if (word == QLatin1String("--all")) {
            parsed.all = true;
        } else if (word == QLatin1String("--root") && i + 1 < list.size()) {
            parsed.roots << list.at(++i);
        } else if (word.startsWith(QLatin1String("--")) || keywordGiven) {
            return std::nullopt;
        } else {
            parsed.keyword = word; // "" lists every file
            keywordGiven = true;
        }
    }
    if (!keywordGiven)
        return std::nullopt;
    // As in the window, "Exact match" wins over "Match extension".
    parsed.mode = exact ? MatchMode::Exact : matchExtension ? MatchMode::MatchExtension : MatchMode::Contains;
    return parsed;
}

} // namespace

int FindCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const auto parsed = parse(arguments);
    if (!parsed)
        return kUsage;
    for (const QString& root : parsed->roots) {
        if (!QFileInfo(root).isDir()) {
            env.err << "Not a folder: " << root << Qt::endl;
            return kFailed;
        }
    }
    QStringList roots = parsed->all ? searchRoots(true, {}) : QStringList();
    roots << parsed->roots;
    if (roots.isEmpty())
        roots << platform::volumeRootOf(QDir::currentPath());

    FolderWalk walk(KeywordMatcher(parsed->keyword, parsed->mode), roots);
    qsizetype count = 0;
    bool more = true;
    while (more) {
        QList<FoundFile> found;
        more = walk.step(FolderWalk::Clock::now() + std::chrono::milliseconds(200), found);
        for (const FoundFile& file : std::as_const(found))
            env.out << file.path << '\n';
        env.out.flush();
        count += found.size();
    }
    env.err << text::searchDone(count) << Qt::endl;
    return kSuccess;
}

} // namespace orvin::cli
