#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvin {

struct AppContext;

// What a browser command asks of the window beyond the lists it changed.
struct BrowserEffects {
    QString view; // a file to open for viewing ("&Auto Show")
    QStringList closeViewers; // files whose viewer windows close
};

// The files of a folder that match a pattern ("*.*" or "*.txt"), by name. An unreadable or
// vanished folder has none.
QStringList filesIn(const QString& folder, const QString& pattern);

// The file list's click rules, after the click left row selected or not. passwordPresent: the
// password box holds text or "&Key File" is checked.
BrowserEffects clickEntry(AppContext& context, int row, bool selected, bool passwordPresent);
// Rows deselected at once (every other row when one row is clicked alone): each leaves the
// batch as its own click would take it out, all in one pass over the lists.
BrowserEffects deselectEntries(AppContext& context, const QList<int>& rows);

// The folder list moved to folder: the list shows its files, selected rows carried along.
void changeFolder(AppContext& context, const QString& folder);
// The drive list moved to a volume.
void changeDrive(AppContext& context, const QString& root);
// The filter chose an extension ("txt") or "*.*".
void chooseFileType(AppContext& context, const QString& choice);
void refreshFileList(AppContext& context);

// "Select &All": every row joins the batch. passwordPresent as for clickEntry.
void selectAll(AppContext& context, bool passwordPresent);
void selectNone(AppContext& context);

// "&Open": asks for a file and adds it to the batch.
BrowserEffects openFile(AppContext& context, bool passwordPresent);
// "&Open" once a file is chosen (also a file given on the command line).
BrowserEffects addOpenedFile(AppContext& context, const QString& path, bool passwordPresent);
// Adds a file by its full path (recent files, search results).
void addByPath(AppContext& context, const QString& path, bool passwordPresent);
// Files dropped onto the main window.
void dropFiles(AppContext& context, const QStringList& paths);

// The information line for a file: size and date, or empty when the file is gone.
QString fileInfoLine(const QString& path);
QString sizeText(qint64 size);

// The file-type filter's choices: the values of filetypes.dat, then "*.*".
QStringList fileTypeChoices(const QString& fileTypesPath);

} // namespace orvin
