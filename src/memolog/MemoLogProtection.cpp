#include "memolog/MemoLogProtection.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "dispatch/FileKind.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "engine/LevelEngine.h"
#include "engine/SecurityLevel.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogState.h"
#include "platform/AnsiCodePage.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "platform/SecureWipe.h"
#include "strong/StrongText.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <optional>
#include <utility>

namespace orvin {
namespace {

const QString kTxt = QStringLiteral("txt");
const QString kPdb = QStringLiteral("pdb");
constexpr qint64 kTrailerBytes = 3;

struct Direction {
    QString source;
    QString target;
};

const Direction kProtecting{kTxt, kPdb};
const Direction kRestoring{kPdb, kTxt};

QString dateText(const QString& path)
{
    const auto modified = platform::modifiedAt(path);
    return modified ? QLocale::system().toString(platform::localDateTime(*modified), QLocale::ShortFormat)
                    : QString();
}

void tell(AppContext& context, const QString& text, const QString& title = {}, Icon icon = Icon::None)
{
    context.port.ask({text, title, Buttons::Ok, icon});
}

// Which way to go, resolving a missing or doubled memo-log; nothing when the run ends here.
std::optional<Direction> chooseDirection(AppContext& context, bool automatic)
{
    const QString txt = memoLogPath(context.folders, kTxt);
    const QString pdb = memoLogPath(context.folders, kPdb);
    for (;;) {
        const QString txtDate = dateText(txt);
        const QString pdbDate = dateText(pdb);
        if (!txtDate.isEmpty() && !pdbDate.isEmpty()) {
            // Restoring over the plain memo-log would lose what it holds: automatic runs
            // leave the choice to the person.
            if (automatic) {
                context.status.appendStatus(text::kBothMemoLogs);
                return std::nullopt;
            }
            const Answer answer = context.port.ask({text::bothMemoLogsQuestion(pdbDate, txtDate),
                text::kErrorTitle, Buttons::YesNoCancel, Icon::None});
            if (answer == Answer::Cancel)
                return std::nullopt;
            const QString victim = answer == Answer::Yes ? txt : pdb;
            if (!platform::removeFile(victim)) {
                context.status.appendStatus(text::kNotDeleted + victim);
                return std::nullopt;
            }
            continue;
        }
        if (automatic)
            return txtDate.isEmpty() ? kRestoring : kProtecting;
        if (txtDate.isEmpty() && pdbDate.isEmpty()) {
            tell(context, text::kNoMemoLogFile);
            return std::nullopt;
        }
        return txtDate.isEmpty() ? kRestoring : kProtecting;
    }
}

QByteArray readHead(const QString& path)
{
    QFile file(path);
    return platform::openFile(file, QIODevice::ReadOnly) ? file.read(memoLogHeader().size()) : QByteArray();
}

bool startsWithHeader(const QByteArray& bytes)
{
    const QString header = memoLogHeader();
    return ansi::decode(bytes.left(header.size())) == header;
}

// Writes the target beside it, gives it the source's modification time and moves it into
// place without replacing anything.
bool writeTarget(AppContext& context, const Direction& direction, const QByteArray& bytes)
{
    const QString target = memoLogPath(context.folders, direction.target);
    const auto modified = context.engine.work.workModified;
    AtomicFile file(target);
    bool written = file.open() && file.write(bytes) && modified && file.setModifiedTime(*modified)
        && file.commitNew(target) == platform::MoveResult::Moved;
    const QString error = file.errorString();
    if (!written) {
        context.status.appendStatus(text::kMemoLogNotWritten + target);
        tell(context, text::kWriteFailed + (error.isEmpty() ? target : error), {}, Icon::Critical);
        return false;
    }
    return true;
}

// The source goes only once its target is complete, and the log says which happened.
void deleteSource(AppContext& context, const Direction& direction)
{
    const QString source = memoLogPath(context.folders, direction.source);
    if (!platform::removeFile(source))
        context.status.appendStatus(text::kNotDeleted + source);
    else
        context.status.appendStatus(
            direction.source == kTxt ? text::kUnprotectedMemoLogDeleted : text::kProtectedMemoLogDeleted);
}

// The memo-log through the levels' transform at "High", its own inverse; nothing when it failed.
std::optional<QByteArray> levelTransform(AppContext& context)
{
    // The engine would seal a plain file in the strong format while that is on.
    const bool strongOn = std::exchange(context.options.strong, false);
    EngineRun run = protect(context, true);
    context.options.strong = strongOn;
    context.settings.securityLevel = context.engine.levelLabel;
    if (run.outcome != RunOutcome::Done)
        return std::nullopt;
    run.data.chop(kTrailerBytes);
    return run.data;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return platform::openFile(file, QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// memolog.txt protected: in the strong format once it records a strong file, since its known
// first line would give the password of the levels' transform away; else as before.
std::optional<QByteArray> protectedForm(AppContext& context, const QString& source)
{
    QByteArray text = readWhole(source);
    const bool strong = holdsStrongRecord(text);
    if (!strong) {
        secure::wipe(text);
        return levelTransform(context);
    }
    const StrongText sealed = sealText(context, text, QFileInfo(source).fileName(),
        context.engine.work.workModified.value_or(timespec{}), memoLogPath(context.folders, kPdb));
    secure::wipe(text);
    if (sealed.outcome != TextOutcome::Done)
        return std::nullopt;
    return sealed.bytes;
}

// memolog.pdb restored, in whichever form its content shows; nothing when it failed.
std::optional<QByteArray> restoredForm(AppContext& context, const QString& source)
{
    // A damaged strong header goes to the strong reader too, which refuses it.
    if (kindByContent(fileStart(source)) == FileKind::Level)
        return levelTransform(context);
    const StrongText opened = openText(context, readWhole(source), source);
    if (opened.outcome == TextOutcome::Refused)
        return QByteArray(); // no header: told as a wrong password
    if (opened.outcome != TextOutcome::Done)
        return std::nullopt;
    return opened.bytes;
}

void transform(AppContext& context, const Direction& direction)
{
    WorkFileState& work = context.engine.work;
    work.workFileLength = 0;
    work.workFilePath = memoLogPath(context.folders, direction.source);
    loadWorkFile(context);
    // The memo-log is always transformed, whatever the protected-file extension is set to.
    work.isProtectedFile = false;
    if (work.workFileLength == 0)
        return;
    const bool restoring = direction.source == kPdb;
    auto result
        = restoring ? restoredForm(context, work.workFilePath) : protectedForm(context, work.workFilePath);
    if (!result)
        return;
    if (restoring && !startsWithHeader(*result)) {
        tell(context, text::kMemoLogBadPassword, text::kBadPasswordTitle, Icon::Information);
        secure::wipe(*result);
        return;
    }
    if (writeTarget(context, direction, *result)) {
        deleteSource(context, direction);
        context.status.appendStatus(text::kMemoLogWorkCompleted);
    }
    secure::wipe(*result);
}

} // namespace

void runMemoLogProtection(AppContext& context)
{
    const bool automatic = convert::numericValue(context.memoLog.tag) == 1;
    const auto direction = chooseDirection(context, automatic);
    if (!direction)
        return;
    // A key file does not protect the memo-log: the password does, so there must be one.
    if (context.engine.password.isEmpty()) {
        tell(context, text::kEnterPasswordAndRetry);
        return;
    }
    // A memo-log this run opened goes back under the password that opened it; a plain one is not
    // newly protected with a password the levels cannot keep.
    if (direction->source == kTxt && !automatic) {
        if (const auto problem = levelPasswordProblem(context)) {
            tell(context, *problem, {}, Icon::Critical);
            return;
        }
    }
    // Restoring checks the password by the header line: without it no password would do.
    if (direction->source == kTxt && !startsWithHeader(readHead(memoLogPath(context.folders, kTxt)))) {
        tell(context, text::kMemoLogWithoutHeader, {}, Icon::Warning);
        return;
    }
    context.settings.securityLevel = level::kHigh;
    context.options.keyFile = false;
    const bool shareFormat = context.options.isf;
    context.options.isf = false;
    transform(context, *direction);
    context.options.isf = shareFormat;
    context.settings.securityLevel = context.engine.levelLabel;
    context.engine.work.workFileLength = 0;
    context.status.showProgress(0);
    context.markActivity();
    context.memoLog.caption
        = probeMemoLog(context.folders, kPdb).first ? kUnprotectMemoLogCaption : kProtectMemoLogAgainCaption;
}

void markMemoLogState(AppContext& context)
{
    if (probeMemoLog(context.folders, kPdb).first)
        context.memoLog.caption = kUnprotectMemoLogCaption;
}

void viewMemoLog(AppContext& context)
{
    const bool wasProtected = probeMemoLog(context.folders, kPdb).first;
    if (wasProtected) {
        if (context.engine.password.isEmpty() && !context.options.keyFile) {
            tell(context, text::kEnterFilePasswordFirst);
            return;
        }
        context.memoLog.tag = kAutomaticTag;
        runMemoLogProtection(context);
    }
    const QString txt = memoLogPath(context.folders, kTxt);
    context.engine.work.workFilePath = txt;
    if (platform::exists(txt))
        context.port.showContent(txt, txt);
    if (wasProtected && !probeMemoLog(context.folders, kPdb).first)
        runMemoLogProtection(context);
    context.engine.work.workFilePath.clear();
}

CloseDecision memoLogShutdownCheck(AppContext& context)
{
    if (!probeMemoLog(context.folders, kTxt).first)
        return CloseDecision::GoOn;
    const Message warning{text::memologWarning(identity::kAppTitle),
        text::memologWarningTitle(identity::kAppTitle), Buttons::YesNo, Icon::Warning};
    if (context.port.ask(warning) != Answer::Yes)
        return CloseDecision::GoOn;
    if (context.engine.password.isEmpty()) {
        tell(context, text::kEnterPasswordAndRetry);
        return CloseDecision::Cancel;
    }
    context.memoLog.tag = kInteractiveTag;
    runMemoLogProtection(context);
    return CloseDecision::GoOn;
}

} // namespace orvin
