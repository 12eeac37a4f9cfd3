#pragma once

#include "monitor/SettleTracker.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>

namespace orvin {

struct AppContext;

// The folder monitor: protects every plain file that arrives in one folder, as the batch
// would, and deletes it once its protected copy is completely written.
//
// The folder is listed again only when the system reports a change in it (and, as a safety
// net for lost notifications, every half minute); between notifications the ticks only look
// at files still settling, so an idle monitor does no work. A file is taken once its size
// and times have stayed the same for a second and no process has it open for writing.
class FolderMonitor final : public QObject {
    Q_OBJECT

public:
    static constexpr int kTickMs = 200;
    static constexpr qint64 kHeldRecheckMs = 1000;
    static constexpr qint64 kSafetyRescanMs = 30000;
    // Milliseconds from any fixed start; replaceable so tests control when files settle.
    using SteadyClock = std::function<qint64()>;

    FolderMonitor(AppContext& context, QString folder, QObject* parent = nullptr);

    void setSteadyClock(SteadyClock clock) { clock_ = std::move(clock); }

    const QString& folder() const { return folder_; }
    // Label 1: the folder, then the count of files to go; label 2: the file in hand.
    const QString& firstLabel() const { return firstLabel_; }
    const QString& secondLabel() const { return secondLabel_; }
    const QStringList& files() const { return files_; }
    bool working() const { return working_; }
    bool timerRunning() const { return timer_.isActive(); }
    qint16 savedDisguiseTimer() const { return savedDisguiseTimer_; }
    // Every file seen has been taken or left in place; nothing is settling.
    bool nothingWaiting() const { return !dirty_ && !tracker_.anyWaiting(); }
    // Some file was tried and left in place (unreadable, not saved, not deleted).
    bool anyLeft() const { return tracker_.anyHeld(); }

    // The window opened: the idle disguise is held off, MonitorActive is 1, the ticks run.
    void open();
    // One tick: protects the files that have settled, one after the other.
    void tick();
    // "&Abort": MonitorActive 2; the file in the engine is abandoned and stays in place.
    void abort();
    enum class CloseReason { Operator, AllDone };
    // The window closes: MonitorActive 0, and by the operator's hand the status log says so.
    // Not while a tick works (abort() first).
    void close(CloseReason reason = CloseReason::Operator);
    // The system reported a change in the folder: the next tick lists it again.
    void folderChanged() { dirty_ = true; }

Q_SIGNALS:
    // The labels or the file list changed.
    void changed();
    // Monitoring is to end (Abort honoured, no password, folder lost): the owner runs the stop
    // command. Never emitted while a tick works.
    void endRequested();

private:
    bool refresh(qint64 now);
    void checkFiles(qint64 now);
    std::optional<QString> nextSettled(qint64 now);
    void take(const QString& name);
    void leaveChanged(const QString& name, const QString& outputPath);
    void deletePlain(const QString& name);
    void putBackDisguiseTimer();
    bool isProtectedName(const QString& name) const;
    QString pathOf(const QString& name) const;
    void showLabels(const QString& first, const QString& second);

    AppContext& context_;
    QString folder_;
    SteadyClock clock_;
    QTimer timer_;
    QFileSystemWatcher watcher_;
    SettleTracker tracker_;
    QStringList files_;
    QString firstLabel_;
    QString secondLabel_;
    qint16 savedDisguiseTimer_ = 0;
    qint64 nextFullScan_ = 0;
    qint64 nextHeldCheck_ = 0;
    bool dirty_ = true;
    bool working_ = false;
    bool closed_ = false;
};

} // namespace orvin
