#pragma once

#include "platform/FolderEvents.h"

#include <QHash>
#include <QSet>

namespace orvin {

// What the system's reports prove about the writers of each file in the watched folder, for
// the files whose writers cannot be asked about directly (another account's file, a file
// system without leases).
//
// A file counts as finished once a process that had it open for writing closed it, or once
// it was renamed into the folder from elsewhere (the way a finished download or copy is put
// in place), and nothing opened or wrote it since. The system does not say whether an open
// is for reading or for writing, so any open that is not the monitor's own leaves the file
// unknown until the next close after writing. Files that were there before watching began,
// and every file after reports were lost, are unknown.
class WriterEvidence {
public:
    void apply(const platform::FolderEvents::Report& report);
    bool finished(const QString& name) const { return finished_.contains(name); }

    // Between these two, the opens and closes of `name` are the monitor's own (the engine
    // reading it, the writer probe) as far as they balance. An open that has no close by the
    // end was another process's, which still has the file.
    void beginOwnAccess(const QString& name);
    void endOwnAccess();

private:
    void apply(const platform::FolderEvents::Event& event, QHash<quint32, bool>& movedOut);

    QSet<QString> finished_;
    // Renames whose other half may come in the next report: cookie, and whether the file
    // was finished under its old name.
    QHash<quint32, bool> movedOut_;
    QString own_;
    int ownOpen_ = 0;
};

} // namespace orvin
