/*
 * Runs the find command. It parses the options and one keyword, rejects any --root that is not a
 * folder, and settles the roots to search. It then walks them in slices of about 200 ms. After
 * each slice it prints the paths found and names the folders that could not be read. At the end it
 * reports the total count, and the exit code is 1 when any folder was passed over.
 */
#include "cli/FindCommand.h"

#include "app/Messages.h"
#include "cli/ArgumentParser.h"
#include "platform/FileSystem.h"
#include "platform/Volumes.h"
#include "search/FolderWalk.h"
#include "search/SearchCommands.h"

#include <optional>

namespace orvin::cli {
namespace {

const QString kExact = QStringLiteral("--exact");
const QString kMatchExtension = QStringLiteral("--match-ext");
const QString kAll = QStringLiteral("--all");
const QString kRoot = QStringLiteral("--root");
const QString kNull = QStringLiteral("--null");
const QString kNullShort = QStringLiteral("-0");

struct Arguments {
    QString keyword;
    MatchMode mode = MatchMode::Contains;
    bool all = false;
    QStringList roots;
    char end = '\n';
};

std::optional<Arguments> parse(const QStringList& list, QString& reason)
{
    const ParsedArguments parsed = parseArguments(
        list, {{kExact}, {kMatchExtension}, {kAll}, {kRoot, true, true}, {kNull}, {kNullShort}});
    reason = parsed.problem;
    // For example, "find a b" gives "one KEYWORD, not a b".
    if (reason.isEmpty() && parsed.operands.size() != 1)
        reason = parsed.operands.isEmpty() ? QStringLiteral("no KEYWORD given")
                                           : QStringLiteral("one KEYWORD, not ") + parsed.operands.join(u' ');
    if (!reason.isEmpty())
        return std::nullopt;
    // An empty keyword is in every name: it lists every file, as the window's Scan does.
    Arguments arguments{parsed.operands.first(), MatchMode::Contains, parsed.has(kAll),
        parsed.options.value(kRoot), parsed.has(kNull) || parsed.has(kNullShort) ? '\0' : '\n'};
    // As in the window, "Exact match" wins over "Match extension".
    arguments.mode = parsed.has(kExact) ? MatchMode::Exact
        : parsed.has(kMatchExtension)   ? MatchMode::MatchExtension
                                        : MatchMode::Contains;
    return arguments;
}

} // namespace

int FindCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    QString reason;
    const auto parsed = parse(arguments, reason);
    if (!parsed)
        return usageError(env, reason);
    // The first bad root ends the command before any search starts, so nothing is printed.
    for (const QString& root : parsed->roots) {
        if (!platform::isFolder(root)) {
            env.output.message(QStringLiteral("Not a folder: ") + root);
            return kFailed;
        }
    }
    // The --root folders come after the roots that --all gives.
    QStringList roots = parsed->all ? searchRoots(true, {}) : QStringList();
    roots << parsed->roots;
    // With neither --all nor --root, only the volume holding the current folder is searched.
    if (roots.isEmpty())
        roots << platform::volumeRootOf(platform::currentFolder());

    FolderWalk walk(KeywordMatcher(parsed->keyword, parsed->mode), roots);
    qsizetype count = 0;
    bool passedOver = false;
    bool more = true;
    while (more) {
        QList<FoundFile> found;
        // Each step ends at its deadline, so long walks still print their paths in pieces; step()
        // returns false once nothing is left.
        more = walk.step(FolderWalk::Clock::now() + std::chrono::milliseconds(200), found);
        for (const FoundFile& file : std::as_const(found))
            env.output.path(file.path, parsed->end);
        for (const UnreadableFolder& folder : walk.takeUnreadable()) {
            env.output.message(QStringLiteral("Folder not read: ") + folder.path + QStringLiteral(" (")
                + folder.reason + u')');
            passedOver = true;
        }
        // Flushing after every slice lets a reader of the pipe receive paths as the walk goes, not
        // only at the end.
        env.output.flush();
        count += found.size();
    }
    env.output.message(text::searchDone(count));
    // A folder that was passed over makes the exit code 1, even though every path that was found
    // has been printed.
    return passedOver ? kFailed : kSuccess;
}

} // namespace orvin::cli
