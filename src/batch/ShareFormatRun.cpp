/*
 * Processes every batch path in the share format at the High level: run saves the security level
 * and its label, forces High, sets isf and turns key-file mode off, then passes each path through
 * loadWorkFile and protect, and finish empties the batch and puts back the level, the label and
 * isf. The hooks are called so the window redraws around each file. An empty batch returns before
 * any setting changes.
 */
#include "batch/ShareFormatRun.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/Sounds.h"
#include "batch/BrowserCommands.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"
#include "engine/SecurityLevel.h"

#include <cmath>

namespace orvin {
namespace {

class ShareFormatRun {
public:
    ShareFormatRun(AppContext& context, const BatchRunHooks& hooks)
        : context_(context)
        , hooks_(hooks)
        , list_(context.batch.list)
    {
    }

    void run();

private:
    void processFile(const QString& path);
    void timingReport(const QString& path, double start);
    void finish();
    void changed() const { hooks_.notify(); }

    AppContext& context_;
    const BatchRunHooks& hooks_;
    BatchList& list_;
    QString level_; // put back at the end
    QString levelLabel_;
};

void ShareFormatRun::run()
{
    if (list_.paths().isEmpty())
        return;
    level_ = context_.settings.securityLevel;
    levelLabel_ = context_.engine.levelLabel;
    context_.options.isf = true;
    context_.settings.securityLevel = level::kHigh;
    context_.engine.levelLabel = level::kHigh;
    // finish does not put key-file mode back; it stays off after the run.
    context_.options.keyFile = false;
    changed();
    // The list is fixed for the run: nothing here removes an entry.
    const QStringList paths = list_.paths();
    for (const QString& path : paths)
        processFile(path);
    finish();
}

void ShareFormatRun::processFile(const QString& path)
{
    WorkFileState& work = context_.engine.work;
    work.workFilePath = path;
    context_.status.appendStatus(text::kProcessing + path);
    loadWorkFile(context_);
    // A file that loads with no bytes is logged and skipped, with no timing report.
    if (work.workFileLength == 0) {
        context_.status.appendStatus(text::kFailedToOpen);
        return;
    }
    context_.markActivity();
    // The start is whole seconds since midnight, and the elapsed time is rounded again. Example:
    // 75 seconds shows as "0:1:15" in the status line or "00:01:15" in the alert.
    const double start = std::round(context_.clock.secondsSinceMidnight());
    context_.batch.percentShown = true;
    changed();
    const EngineRun result = protect(context_, false);
    // The engine has told the person why a file was not stored; no report says it was.
    if (result.outcome == RunOutcome::Done)
        timingReport(path, start);
    changed();
}

void ShareFormatRun::timingReport(const QString& path, double start)
{
    const double elapsed = std::round(context_.clock.secondsSince(start));
    // Clock It wins: with both options on, only the status line is written.
    if (context_.options.clockIt)
        context_.status.appendStatus(
            text::processedIn(path, elapsedText(elapsed), context_.settings.securityLevel));
    else if (context_.options.alertFinished)
        context_.port.ask({text::doneAlert(clockText(elapsed), path), {}, Buttons::Ok, Icon::Information});
}

void ShareFormatRun::finish()
{
    BatchSession& batch = context_.batch;
    batch.lamp = Lamp::Idle;
    for (int row = 0; row < list_.entries().size(); ++row)
        list_.setSelected(row, false);
    list_.clearPaths();
    list_.clearNames();
    // Only the folder's own files remain, none selected.
    list_.changeFolder(list_.folder(), filesIn(list_.folder(), batch.pattern));
    batch.holdsProtected = false;
    // Every command group goes off, as the batch is now empty.
    batch.commands = {};
    context_.markActivity();
    context_.status.appendStatus(text::kBatchDone);
    batch.percentShown = false;
    playSound(context_.port, context_.folders, Sound::Finished);
    context_.settings.securityLevel = level_;
    context_.engine.levelLabel = levelLabel_;
    context_.options.isf = false;
    changed();
}

} // namespace

void runShareFormat(AppContext& context, const BatchRunHooks& hooks)
{
    ShareFormatRun(context, hooks).run();
}

} // namespace orvin
