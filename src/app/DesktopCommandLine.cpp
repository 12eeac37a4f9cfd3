/*
 * Reads the desktop program's arguments in one pass: words without a leading dash, and every word
 * after "--", become absolute cleaned paths, while known options set flags or the home folder and
 * unknown ones leave only the first error.
 */
#include "app/DesktopCommandLine.h"

#include "platform/QtNames.h"

#include <QDir>
#include <QUrl>

namespace orvin {
namespace {

const QString kHome = QStringLiteral("--home");

QString absoluteFile(const QString& argument, const QString& currentFolder)
{
    // When localPathOf gives no local path, the word is taken as a path as written, then resolved
    // against currentFolder.
    const QString path = platform::localPathOf(QUrl(argument)).value_or(argument);
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
}

} // namespace

DesktopCommandLine parseDesktopCommandLine(const QStringList& arguments, const QString& currentFolder)
{
    DesktopCommandLine parsed;
    // The first error is the one told; the rest is still read, so that "--help" is seen.
    const auto fail = [&parsed](const QString& error) {
        if (parsed.error.isEmpty())
            parsed.error = error;
    };
    bool optionsEnded = false;
    // Index 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        // A lone "-" starts with a dash, so it is read as an option and ends up unknown.
        if (optionsEnded || !word.startsWith(QLatin1Char('-'))) {
            parsed.files << absoluteFile(word, currentFolder);
        } else if (word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            parsed.help = true;
        } else if (word == QLatin1String("--version")) {
            parsed.version = true;
        } else if (word == kHome || word.startsWith(kHome + QLatin1Char('='))) {
            const bool joined = word != kHome;
            // "--home=DIR" carries its folder; plain "--home" takes the next word and steps past
            // it so it is not read as a file, and at the end of the list value() gives an empty
            // string, which fails below.
            const QString home = joined ? word.mid(kHome.size() + 1) : arguments.value(++i);
            if (home.isEmpty())
                fail(QStringLiteral("--home needs a folder"));
            else
                parsed.home = home;
        } else {
            // Reading continues after an error so that a later "--help" still sets its flag.
            fail(QStringLiteral("unknown option ") + word);
        }
    }
    return parsed;
}

QString desktopUsage()
{
    return QStringLiteral("usage: orvin [--home DIR] [FILE...]\n"
                          "       orvin --help | --version\n"
                          "\n"
                          "Opens the Orvin window. Each FILE joins the batch, as File > Open adds it.\n"
                          "--home DIR works in the program folder DIR instead of the usual one\n"
                          "(ORVIN_HOME, a portable folder, or ~/.local/share/orvin), as orvin-cli does.\n");
}

} // namespace orvin
