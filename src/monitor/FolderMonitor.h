#pragma once

#include "memolog/MemoLog.h"
#include "monitor/SettleTracker.h"
#include "monitor/WriterEvidence.h"
#include "run/OutputGroup.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace orvin {

struct AppContext;

// The folder monitor: protects every plain file that arrives in one folder, as the batch
// would, and deletes it once its protected copy is completely written.
//
// A file is taken only once it has stayed the same for a second and its writer is known to
// have finished with it: the system says no process has it open for writing (a lease probe,
// which works for the monitor's own files on most file systems), or, where it cannot say, a
// writer was seen closing it (or it was renamed into the folder) and nothing opened it since.
// A file for which neither is known is left in place. The system's reports about the folder
// are read at each tick; the folder is listed again only when they say an entry came or
// went (and, as a safety net, every half minute), so an idle monitor does almost no work.
class FolderMonitor final : public QObject {
    Q_OBJECT

public:
    static constexpr int kTickMs = 200;
    static constexpr qint64 kSafetyRescanMs = 30000;
    // Milliseconds from any fixed start; replaceable so tests control when files settle.
    using SteadyClock = std::function<qint64()>;
    // Whether some process has the file open for writing; nothing when the system cannot say.
    using WriterProbe = std::function<std::optional<bool>(const QString& path)>;

    FolderMonitor(AppContext& context, QString folder, QObject* parent = nullptr);
    ~FolderMonitor() override;

    void setSteadyClock(SteadyClock clock) { clock_ = std::move(clock); }
    void setWriterProbe(WriterProbe probe) { probe_ = std::move(probe); }

    const QString& folder() const { return folder_; }
    // Label 1: the folder, then the count of files to go; label 2: the file in hand.
    const QString& firstLabel() const { return firstLabel_; }
    const QString& secondLabel() const { return secondLabel_; }
    const QStringList& files() const { return files_; }
    bool working() const { return working_; }
    bool timerRunning() const { return timer_.isActive(); }
    qint16 savedDisguiseTimer() const { return savedDisguiseTimer_; }
    // Every file seen has been taken, has been tried and failed, or waits for proof that its
    // writer has finished; nothing is settling and no known writer is still at work.
    bool nothingWaiting() const { return !dirty_ && !tracker_.anyWaiting(); }
    // Some file was tried and left in place, or waits for proof that its writer has finished.
    bool anyLeft() const { return tracker_.anyLeft(); }
    // The watched folder went away or became unreadable, which ended monitoring.
    bool folderLost() const { return folderLost_; }

    // The window opened: the idle disguise is held off, MonitorActive is 1, the ticks run.
    void open();
    // One tick: protects the files that have settled, one after the other.
    void tick();
    // "&Abort": MonitorActive 2; the file in the engine is abandoned and stays in place.
    void abort();
    enum class CloseReason { Operator, AllDone };
    // The window closes: MonitorActive 0. The status log says that the operator ended it,
    // unless the folder was lost (which said so) or all was done. Not while a tick works
    // (abort() first).
    void close(CloseReason reason = CloseReason::Operator);

Q_SIGNALS:
    // The labels or the file list changed.
    void changed();
    // Monitoring is to end (Abort honoured, no password, folder lost): the owner runs the stop
    // command. Never emitted while a tick works.
    void endRequested();

private:
    enum class Writer { Busy, Finished, Unknown };
    struct Taken;
    struct Settling;

    void readReports();
    void beginOwnAccess(const QString& name);
    void endOwnAccess();
    bool refresh(qint64 now);
    void checkFiles(qint64 now);
    std::optional<QString> nextSettled(qint64 now, const QSet<QString>& tried);
    Writer writerOf(const QString& name);
    void take(const QString& name);
    Taken protectOnce(const QString& path);
    void commitGroup();
    void settle(const Settling& file);
    void reportFailure(const QString& name, const QStringList& lines);
    void leave(const QString& name, const QString& outputPath, const QStringList& lines);
    void deletePlain(const QString& name, const QString& outputPath, QStringList lines);
    bool openMemoLog();
    void closeMemoLog();
    void loseFolder();
    void putBackDisguiseTimer();
    bool isProtectedName(const QString& name) const;
    QString pathOf(const QString& name) const;
    void showLabels(const QString& first, const QString& second);
    void showLines(const QStringList& lines);

    AppContext& context_;
    QString folder_;
    SteadyClock clock_;
    WriterProbe probe_;
    QTimer timer_;
    std::unique_ptr<platform::FolderEvents> reports_;
    WriterEvidence evidence_;
    SettleTracker tracker_;
    // Files protected whose deletion failed: the signature they had and their protected copy,
    // so that trying again deletes them without protecting them once more.
    QHash<QString, std::pair<FileSignature, QString>> protectedCopies_;
    QSet<QString> reportedAbout_; // names the system reported about since the last check
    QString ownAccess_; // the file the monitor itself has open, if any
    QStringList files_;
    QString firstLabel_;
    QString secondLabel_;
    qint16 savedDisguiseTimer_ = 0;
    qint64 nextFullScan_ = 0;
    bool dirty_ = true;
    bool working_ = false;
    bool closed_ = false;
    bool folderLost_ = false;
    bool folderGone_ = false; // reported by the system; acted on at the next tick
    bool memoLogRefused_ = false; // the protected memo-log did not open: not tried again
    // Small files' outputs wait here to be made durable together, at the end of each tick.
    OutputGroup group_;
    QList<Settling> waiting_;
    RecordGroup records_;
};

} // namespace orvin
