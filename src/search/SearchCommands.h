#pragma once

#include "search/FolderWalk.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvin {

struct AppContext;

// The search window's result list: every match of the scans since the list was last cleared,
// in the order found, each with the root of the volume it was found on.
using SearchResults = QList<FoundFile>;

// The roots a scan walks: every listed volume with "All Drives", otherwise the chosen one.
QStringList searchRoots(bool allDrives, const QString& chosenRoot);

// "&Scan" before the walk starts: when the list already holds results from a volume about to
// be searched, asks once whether to clear it (Yes clears). Plays the click sound.
void beginScan(AppContext& context, SearchResults& results, const QStringList& roots);
// The walk is done: plays the completion sound; returns the status text.
QString finishScan(AppContext& context, const SearchResults& results);
// "&Stop" and "&Clear" (which also empties the list).
void stopScan(AppContext& context);
void clearResults(AppContext& context, SearchResults& results);

// Closing the window: each selected result, in order, becomes the work file and, unless it is
// in the batch already, joins it by path.
void takeIntoBatch(AppContext& context, const QStringList& selected, bool passwordPresent);

// Where "Show" sends a found file.
enum class FoundView {
    Restored, // a protected file, opened for viewing with the password of the main window
    Picture, // its extension names a picture: the picture window
    Desktop, // any other file: the desktop's default application
};

// "Show": the file becomes the work file and is classified; a protected one is opened here.
FoundView showFound(AppContext& context, const QString& path);

} // namespace orvin
