#pragma once

#include "platform/AtomicFile.h"
#include "platform/FileMove.h"

#include <QString>

namespace orvin::zsplit {

// One output file of a split or a rebuild. It is written under a hidden name of its own in
// the folder of its final name (".zsplit-<random>.part") and given its final name only once
// it is complete and synced. While a run lives its staged files are locked; a killed run's
// are not, and the next split or rebuild in that folder removes them.
class StagedOutput {
public:
    explicit StagedOutput(const QString& finalPath);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Also removes what killed runs left in the folder.
    bool open();
    bool write(const char* data, qint64 size);
    // Syncs the staged file; it may then be placed.
    bool finish();
    // Whether a finished file waits in the folder of `path`, ready to take that name.
    bool readyFor(const QString& path) const;
    // Gives the finished file the name `path`: never over a file that is there (Taken), or,
    // with `replace`, over it in one rename, the replaced file kept aside until settle().
    platform::MoveResult placeAt(const QString& path, bool replace);
    // Takes a placed file off its name again and puts back the file it replaced (another
    // output of the same run could not be placed). The output is gone: write it again.
    void withdraw();
    // Every output of the run is in place: a replaced file is let go.
    void settle();

    QString errorString() const { return error_; }

private:
    void keepAside(const QString& path);
    void releaseKeptAside(bool remove);

    QString folder_;
    AtomicFile file_;
    bool finished_ = false;
    QString placed_;
    bool replaced_ = false;
    QString keptAside_; // a second name of the replaced file, locked like a staged file
    int keptAsideFd_ = -1;
    QString error_;
};

} // namespace orvin::zsplit
