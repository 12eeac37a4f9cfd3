#pragma once

#include "platform/AtomicFile.h"
#include "platform/FileMove.h"

#include <QString>

#include <memory>

namespace orvin::zsplit {

// One output file, written under a unique name of its own in the folder of its final name
// and moved to a final name only once it is complete and synced, never over a file that is
// there. Whatever was not placed is removed when the object goes.
class StagedOutput {
public:
    explicit StagedOutput(const QString& finalPath);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    // Syncs the staged file; it may then be placed.
    bool finish();
    platform::MoveResult placeAt(const QString& path);
    // Takes a placed file back off its final name, to be placed again (another output of the
    // same run could not be placed).
    void withdraw();

    QString errorString() const { return error_; }
    QString placedPath() const { return placed_; }

private:
    QString finalPath_;
    QString staged_;
    QString unplaced_; // where the staged file was before it was placed
    QString placed_;
    std::unique_ptr<AtomicFile> file_;
    QString error_;
};

} // namespace orvin::zsplit
