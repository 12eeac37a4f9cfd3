#include "cli/WatchCommand.h"

#include "app/Messages.h"
#include "cli/CliSession.h"
#include "cli/EngineCommand.h"
#include "cli/Password.h"
#include "engine/KeyFileChoice.h"
#include "engine/LevelEngine.h"
#include "engine/SecurityLevel.h"
#include "monitor/FolderMonitor.h"
#include "monitor/WatchedFiles.h"
#include "platform/FileSystem.h"
#include "platform/SecureWipe.h"
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

namespace orvin::cli {
namespace {

// How long events may wait while the monitor works: Ctrl-C is answered within this.
constexpr qint64 kEventsEveryMs = 10;

struct WatchArguments {
    QString folder;
    bool once = false;
    QString level;
    QString keyFile;
    bool passwordStdin = false;
};

std::optional<WatchArguments> parse(const QStringList& list)
{
    WatchArguments parsed;
    QStringList folders;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& word = list.at(i);
        const bool hasValue = i + 1 < list.size();
        if (word == QLatin1String("--once"))
            parsed.once = true;
        else if (word == QLatin1String("--password-stdin"))
            parsed.passwordStdin = true;
        else if (word == QLatin1String("--level") && hasValue)
            parsed.level = list.at(++i);
        else if (word == QLatin1String("--key-file") && hasValue)
            parsed.keyFile = list.at(++i);
        else if (word.startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            folders << word;
    }
    const bool knownLevel = parsed.level.isEmpty() || level::isPasswordLevel(parsed.level)
        || level::isKeyFileLevel(parsed.level);
    if (folders.size() != 1 || !knownLevel)
        return std::nullopt;
    parsed.folder = platform::absolutePath(folders.first());
    return parsed;
}

// The key as the main window holds it: a key file, or the password. False when the key file
// was refused (its message has been shown).
bool applyKey(AppContext& context, const WatchArguments& arguments, CliEnvironment& env)
{
    if (!arguments.level.isEmpty())
        context.settings.securityLevel = arguments.level;
    context.engine.levelLabel = context.settings.securityLevel;
    if (arguments.keyFile.isEmpty()) {
        context.engine.password = takePassword(env, arguments.passwordStdin);
        return true;
    }
    keyfile::use(context, {arguments.keyFile, QString::number(platform::fileSize(arguments.keyFile)), {}});
    return context.options.keyFile;
}

// Whether the key and the folder allow monitoring to start; the reason goes to standard error.
bool mayStart(AppContext& context, const WatchArguments& arguments, CliEnvironment& env)
{
    if (context.engine.password.isEmpty() && !context.options.keyFile) {
        env.output.message(text::kMonitorEnterPassword);
        return false;
    }
    auto problem = keyMaterialProblem(context);
    if (!problem)
        problem = levelPasswordProblem(context);
    if (problem) {
        env.output.message(*problem);
        return false;
    }
    if (const auto refusal = watchRefusal(context, arguments.folder)) {
        env.output.message(*refusal);
        return false;
    }
    return true;
}

} // namespace

int WatchCommand::run(CliEnvironment& env, const QStringList& list)
{
    const auto arguments = parse(list);
    if (!arguments)
        return usageError(env, QStringLiteral("watch takes one FOLDER and the options shown below"));
    CliSession session(env);
    AppContext& context = session.context();
    loadSettings(context);
    if (!applyKey(context, *arguments, env) || !mayStart(context, *arguments, env)) {
        secure::wipe(context.engine.password);
        return kFailed;
    }
    context.options.confirmDelete = false;

    FolderMonitor monitor(context, arguments->folder);
    QEventLoop loop;
    // The engine yields between blocks: a signal is seen in the middle of a large file too. It
    // yields far more often than that (at each percent of a key, a hundred times for a small
    // file), so the events are looked at once a few milliseconds have passed, not each time.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    session.port().setYield([&sinceEvents] {
        if (sinceEvents.elapsed() < kEventsEveryMs)
            return;
        QCoreApplication::processEvents();
        sinceEvents.restart();
    });
    platform::TerminationSignal termination;
    bool signalled = false;
    QObject::connect(&termination, &platform::TerminationSignal::requested, &monitor, [&] {
        signalled = true;
        monitor.abort();
    });
    QObject::connect(&monitor, &FolderMonitor::endRequested, &loop, &QEventLoop::quit);
    // The window's second label, for a person watching the terminal.
    QString shown;
    QObject::connect(&monitor, &FolderMonitor::changed, &monitor, [&] {
        const QString& label = monitor.secondLabel();
        if (label != shown && label.trimmed() != text::kMonitorReady)
            env.output.statusLine(label);
        shown = label;
        env.output.flush(); // nothing is held back while the monitor waits
    });
    // What the monitor says between files (a file left for its writer) reaches the terminal
    // within a tick, not only with the next file.
    QTimer flushing;
    QObject::connect(&flushing, &QTimer::timeout, &monitor, [&env] { env.output.flush(); });
    flushing.start(FolderMonitor::kTickMs);
    QTimer allDone;
    if (arguments->once) {
        QObject::connect(&allDone, &QTimer::timeout, &loop, [&] {
            if (!monitor.working() && monitor.nothingWaiting())
                loop.quit();
        });
        allDone.start(FolderMonitor::kTickMs);
    }
    monitor.open();
    env.output.statusLine(monitor.firstLabel());
    loop.exec();

    const bool finished = arguments->once && !signalled && !monitor.folderLost();
    monitor.close(finished ? FolderMonitor::CloseReason::AllDone : FolderMonitor::CloseReason::Operator);
    secure::wipe(context.engine.password);
    if (signalled)
        return kSuccess;
    return finished && !monitor.anyLeft() ? kSuccess : kFailed;
}

} // namespace orvin::cli
