#include "batch/BatchRun.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "batch/BrowserCommands.h"
#include "dispatch/FileKind.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "engine/LevelEngine.h"
#include "engine/SecurityLevel.h"
#include "memolog/MemoLog.h"
#include "memolog/MemoLogProtection.h"
#include "platform/FileSystem.h"
#include "run/OutputGroup.h"
#include "run/SourceCheck.h"
#include "strong/StrongEngine.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <charconv>
#include <cmath>

namespace orvin {
namespace {

// The shortest decimal that reads back as the same single-precision number: the clock's
// seconds carry no more digits than that, and the subtractions' noise ("4.12299999999959")
// does not show.
QString shortestSingle(double value)
{
    std::array<char, 64> text{};
    const auto end = std::to_chars(
        text.data(), text.data() + text.size(), static_cast<float>(value), std::chars_format::fixed)
                         .ptr;
    return QString::fromLatin1(text.data(), end - text.data());
}

// Files whose content is read as text or as a document: they must go out at "High".
const QStringList kHighLevelTypes = {QStringLiteral("doc"), QStringLiteral("txt"), QStringLiteral("htm"),
    QStringLiteral("html"), QStringLiteral("pl"), QStringLiteral("wri"), QStringLiteral("wpd"),
    QStringLiteral("asc"), QStringLiteral("rtf"), QStringLiteral("xls"), QStringLiteral("xlw"),
    QStringLiteral("mcw"), QStringLiteral("ans"), QStringLiteral("wk1"), QStringLiteral("wk3"),
    QStringLiteral("wk4"), QStringLiteral("class"), QStringLiteral("js"), QStringLiteral("ini"),
    QStringLiteral("log"), QStringLiteral("xml"), QStringLiteral("pdf"), QStringLiteral("pz3"),
    QStringLiteral("car"), QStringLiteral("fla"), QStringLiteral("cgi")};

// Extensions shared by a program's own data files and text: the person says which it is.
QString dataFileName(const QString& extension)
{
    if (extension == QLatin1String("pz3"))
        return QStringLiteral("Poser");
    if (extension == QLatin1String("car"))
        return QStringLiteral("Carrara");
    if (extension == QLatin1String("fla"))
        return QStringLiteral("Macromedia Flash");
    return {};
}

class BatchRun {
public:
    BatchRun(AppContext& context, const BatchRunHooks& hooks)
        : context_(context)
        , hooks_(hooks)
        , list_(context.batch.list)
    {
    }

    BatchEnd run();

private:
    enum class Next { File, NewPass, Finish, Declined };

    // A file whose output waits in the group, with what its commit still has to do.
    struct Waiting {
        QString path;
        bool listed = false; // a selected row of the file list showed it
        RecordSource record;
        AppendConditions conditions;
        bool deleteWanted = false; // Delete when Done, once the output is durable
    };

    Next processFile(qsizetype i);
    Next afterRemovals(qsizetype next);
    void commitGroup();
    void settleSource(const Waiting& file, const EngineRun& run);
    bool policyAllows();
    bool switchToHigh();
    bool halted();
    void deleteSource(const QString& path, bool listed);
    void writeCounterLine();
    void timingReport();
    void finish();
    void closeMemoLog();
    void changed() const
    {
        if (hooks_.changed)
            hooks_.changed();
    }

    AppContext& context_;
    const BatchRunHooks& hooks_;
    BatchList& list_;
    qsizetype initialCount_ = 0;
    double doneCount_ = 0;
    double fileStart_ = 0;
    bool openedMemoLog_ = false; // the run restored a protected memo-log for its records
    OutputGroup group_;
    QList<Waiting> waiting_;
    RecordGroup records_;
    qsizetype removed_ = 0; // batch paths removed since the file in hand was taken
    qsizetype resumeAt_ = 0; // where the next pass starts
};

BatchEnd BatchRun::run()
{
    Options& options = context_.options;
    if (context_.engine.password.isEmpty() && !options.keyFile) {
        context_.port.ask({text::kEnterPassword, {}, Buttons::Ok, Icon::None});
        return BatchEnd::NoPassword;
    }
    // A key the engine would refuse is refused once here, not once per file.
    if (const auto problem = keyMaterialProblem(context_); problem && options.keyFile) {
        context_.port.ask({*problem, {}, Buttons::Ok, Icon::Critical});
        return BatchEnd::NoPassword;
    }
    // So is a password the levels cannot keep, when the batch holds a file to protect.
    const QStringList& paths = list_.paths();
    const bool protects = std::any_of(
        paths.begin(), paths.end(), [this](const QString& path) { return !isProtectedName(context_, path); });
    if (const auto problem = levelPasswordProblem(context_); problem && protects) {
        context_.port.ask({*problem, {}, Buttons::Ok, Icon::Critical});
        return BatchEnd::NoPassword;
    }
    if (context_.engine.work.isProtectedFile && !options.autoShow
        && context_.port.ask({text::kViewQuestion, {}, Buttons::YesNo, Icon::Question}) == Answer::Yes)
        options.autoShow = true;
    // Records are appended to the plain memo-log: a protected one is opened for the run.
    if (options.autoDesc && probeMemoLog(context_.folders, QStringLiteral("pdb")).first) {
        context_.memoLog.tag = kAutomaticTag;
        runMemoLogProtection(context_);
        openedMemoLog_ = !probeMemoLog(context_.folders, QStringLiteral("pdb")).first;
    }

    initialCount_ = list_.paths().size();
    context_.engine.outputGroup = &group_;
    qsizetype passStart = 0;
    for (;;) {
        if (list_.paths().isEmpty()) {
            context_.batch.commands.protect = false;
            finish();
            return BatchEnd::Finished;
        }
        context_.engine.work.workFileLength = 0;
        writeCounterLine();
        context_.status.appendStatus(text::selectedHeader(list_.paths().size()));
        context_.status.appendStatus(text::kSeparatorLine);
        context_.status.appendStatus(QStringLiteral(" "));
        changed();
        const qsizetype end = list_.paths().size();
        Next next = Next::File;
        qsizetype i = passStart;
        for (; i < end && next == Next::File; ++i)
            next = processFile(i);
        if (next == Next::File) {
            commitGroup();
            next = afterRemovals(end);
        }
        if (next == Next::NewPass) {
            passStart = resumeAt_;
            continue;
        }
        if (next == Next::Declined) {
            commitGroup();
            context_.batch.counterLine.clear();
            changed();
            closeMemoLog();
            return BatchEnd::Declined;
        }
        if (next == Next::File)
            timingReport();
        finish();
        return BatchEnd::Finished;
    }
}

BatchRun::Next BatchRun::processFile(qsizetype i)
{
    WorkFileState& work = context_.engine.work;
    const QString path = list_.paths().at(i);
    work.workFilePath = path;
    // Opened, dropped and recent files come from other folders than the one shown.
    work.workFolder = QFileInfo(path).absolutePath();
    context_.status.appendStatus(text::kProcessing + path);
    loadWorkFile(context_);
    if (work.workFileLength == 0) {
        context_.status.appendStatus(text::kFailedToOpen + path);
        list_.removePathAt(i);
        ++removed_;
        return afterRemovals(i + 1);
    }
    if (!policyAllows())
        return Next::Declined;
    context_.markActivity();
    fileStart_ = std::round(context_.clock.secondsSinceMidnight());
    if (halted())
        return Next::Finish;

    context_.batch.percentShown = true;
    context_.batch.fileInEngine = true;
    context_.engine.batchEntries = list_.paths().size();
    context_.engine.batchPlace
        = QStringLiteral("%1 of %2").arg(convert::shortestDecimal(doneCount_ + 1)).arg(initialCount_);
    changed();
    const bool restoring = work.isProtectedFile;
    const QString level = recordedLevel(context_);
    const EngineRun result = protect(context_, false);
    context_.batch.fileInEngine = false;
    context_.engine.batchPlace.clear();
    // The message box has gone by the time the batch is over: the log keeps which file failed.
    if (result.outcome == RunOutcome::Failed && restoring)
        context_.status.appendStatus(text::notRestored(path));

    Waiting file{path, {}, {work.workFolder, work.workFilePath, level},
        {context_.options.autoDesc, context_.options.restore, work.isProtectedFile}};
    // An output written and named by itself comes after those that wait, in the memo-log too.
    if (result.outcome != RunOutcome::Staged)
        commitGroup();
    // A file that was not stored gets no record saying where it was stored.
    if (result.outcome == RunOutcome::Done) {
        records_.add(file.conditions, file.record, result.outputPath);
        records_.append(context_.folders, context_.status);
    }
    doneCount_ += 1;
    if (halted()) {
        if (result.outcome == RunOutcome::Staged)
            waiting_ << file;
        return Next::Finish;
    }

    // The file's own row, not another of the same name from another folder.
    int row = list_.rowOfPath(path);
    if (row >= 0 && !list_.entries()[row].selected)
        row = -1;
    if (row >= 0) {
        list_.setSelected(row, false);
        file.listed = true;
    }
    const bool deletable
        = !work.isProtectedFile || (context_.batch.holdsProtected && context_.options.restore);
    file.deleteWanted = context_.options.deleteWhenDone && deletable;
    if (result.outcome == RunOutcome::Staged) {
        waiting_ << file;
        if (group_.full())
            commitGroup();
    } else {
        settleSource(file, result);
    }
    return afterRemovals(i + 1);
}

// Sources deleted since the file in hand was taken start a new pass at the next file.
BatchRun::Next BatchRun::afterRemovals(qsizetype next)
{
    if (removed_ > 0) {
        resumeAt_ = next - removed_;
        removed_ = 0;
        return Next::NewPass;
    }
    if (!list_.paths().isEmpty())
        writeCounterLine();
    changed();
    return Next::File;
}

// The outputs waiting in the group are made durable and named; their records are appended;
// only then are their sources deleted.
void BatchRun::commitGroup()
{
    if (group_.empty())
        return;
    const QList<EngineRun> runs = group_.commit(context_);
    for (qsizetype k = 0; k < runs.size(); ++k) {
        if (runs[k].outcome == RunOutcome::Done)
            records_.add(waiting_[k].conditions, waiting_[k].record, runs[k].outputPath);
        else if (waiting_[k].conditions.isProtectedFile)
            context_.status.appendStatus(text::notRestored(waiting_[k].path));
    }
    records_.append(context_.folders, context_.status);
    for (qsizetype k = 0; k < runs.size(); ++k)
        settleSource(waiting_[k], runs[k]);
    waiting_.clear();
    changed();
}

// Delete when Done: the source of a saved file goes, unless it changed since it was read or a
// writer still holds it.
void BatchRun::settleSource(const Waiting& file, const EngineRun& run)
{
    if (!file.deleteWanted)
        return;
    const bool saved = run.outcome == RunOutcome::Done && !run.savedPath.isEmpty();
    const auto refusal
        = saved ? sourceDeleteRefusal(file.path, run.verifiedSource) : text::sourceKept(file.path);
    if (refusal)
        context_.status.appendStatus(*refusal);
    else
        deleteSource(file.path, file.listed);
}

// Document-like files go out at "High" unless they already do (or a key-file level is set, or
// strong protection, which no level change would make stronger).
bool BatchRun::policyAllows()
{
    const WorkFileState& work = context_.engine.work;
    if (work.isProtectedFile || context_.options.strong
        || context_.settings.securityLevel.mid(1) == QLatin1String("igh"))
        return true;
    const QString name = dataFileName(work.workExt);
    if (!name.isEmpty()
        && context_.port.ask({text::dataFileQuestion(name), {}, Buttons::YesNo, Icon::None}) != Answer::Yes
        && context_.port.ask({text::kTextTypeQuestion, {}, Buttons::YesNo, Icon::None}) == Answer::Yes
        && !switchToHigh())
        return false;
    return !kHighLevelTypes.contains(work.workExt) || switchToHigh();
}

bool BatchRun::switchToHigh()
{
    if (context_.port.ask({text::kHighLevelQuestion, {}, Buttons::YesNoCancel, Icon::None}) != Answer::Yes)
        return false;
    context_.settings.securityLevel = level::kHigh;
    context_.engine.levelLabel = level::kHigh;
    changed();
    return true;
}

bool BatchRun::halted()
{
    if (context_.batch.closeRequested)
        return true;
    if (!context_.options.stop)
        return false;
    context_.options.stop = false;
    context_.status.appendStatus(text::kAbortedByUser);
    return true;
}

// Only reached once the output is durable and written from the source as it still is.
void BatchRun::deleteSource(const QString& path, bool listed)
{
    const int row = listed ? list_.rowOfPath(path) : -1;
    if (row >= 0)
        list_.removeFirstName(list_.entries()[row].name);
    if (!platform::removeFile(path))
        context_.status.appendStatus(text::kNotDeleted + path);
    if (row >= 0)
        list_.removeEntry(row);
    if (const qsizetype at = list_.paths().indexOf(path); at >= 0) {
        list_.removePathAt(at);
        ++removed_;
    }
    changed();
}

void BatchRun::writeCounterLine()
{
    context_.batch.counterLine
        = text::counterLine(initialCount_, convert::shortestDecimal(doneCount_), list_.selectedCount());
}

void BatchRun::timingReport()
{
    const double elapsed = context_.clock.secondsSince(fileStart_);
    const QString& path = context_.engine.work.workFilePath;
    if (context_.options.clockIt) {
        const QString level
            = context_.settings.securityLevel + (context_.options.keyFile ? QStringLiteral("+") : QString());
        context_.status.appendStatus(text::processedIn(path, elapsedText(elapsed), level));
    } else if (context_.options.alertFinished) {
        context_.port.ask({text::doneAlert(clockText(elapsed), path), {}, Buttons::Ok, Icon::Information});
    }
}

void BatchRun::finish()
{
    commitGroup();
    BatchSession& batch = context_.batch;
    batch.lamp = Lamp::Idle;
    list_.clearPaths();
    list_.clearNames();
    for (int row = 0; row < list_.entries().size(); ++row)
        list_.setSelected(row, false);
    list_.changeFolder(list_.folder(), filesIn(list_.folder(), batch.pattern));
    batch.holdsProtected = false;
    batch.percentShown = false;
    batch.commands.protect = false;
    batch.commands.selection = false;
    context_.engine.batchEntries = 0;
    playSound(context_.port, context_.folders, Sound::Finished);
    batch.counterLine.clear();
    context_.markActivity();
    context_.status.appendStatus(text::kBatchDone);
    closeMemoLog();
    changed();
}

// A memo-log opened for the run's records is protected again, however the run ends. One
// the run did not open is left as it is: the automatic command would restore a protected one.
void BatchRun::closeMemoLog()
{
    if (!openedMemoLog_)
        return;
    context_.memoLog.tag = kAutomaticTag;
    runMemoLogProtection(context_);
    openedMemoLog_ = false;
}

} // namespace

BatchEnd runBatch(AppContext& context, const BatchRunHooks& hooks)
{
    const BatchEnd end = BatchRun(context, hooks).run();
    context.engine.outputGroup = nullptr;
    // Keys derived for strong protection serve this run only.
    forgetStrongKeys(context);
    return end;
}

QString elapsedText(double seconds)
{
    double minutes = 0;
    double hours = 0;
    if (seconds > 59) {
        minutes = std::floor(seconds / 60);
        seconds -= 60 * minutes;
    }
    if (minutes > 59) {
        hours = std::floor(minutes / 60);
        minutes -= 60 * hours;
    }
    return convert::shortestDecimal(hours) + u':' + convert::shortestDecimal(minutes) + u':'
        + shortestSingle(seconds);
}

QString clockText(double seconds)
{
    const auto whole = static_cast<qint64>(std::llround(seconds));
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(whole / 3600) + u':' + two(whole / 60 % 60) + u':' + two(whole % 60);
}

} // namespace orvin
