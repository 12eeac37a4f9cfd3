#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

namespace orvin {

struct AppContext;

// The information box's place from InfoBoxPos ("left,top" in twips, split at the first
// comma, each part read as a number), and its fixed size, both in pixels.
QPoint infoBoxPosition(const QString& stored);
QSize infoBoxSize();

enum class LogSave {
    Cancelled, // no file chosen: nothing written
    Failed, // the file could not be written; the person was told
    Cleared, // saved, and the status log emptied on Yes
    Kept, // saved, and "Log Saved" added to the status log on No
};

// The information box's "save": the status log, followed by a line break, into a file the
// person chooses; then the question whether to clear the log.
LogSave saveStatusLog(AppContext& context);

} // namespace orvin
