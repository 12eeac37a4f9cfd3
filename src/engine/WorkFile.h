#pragma once

#include <QDateTime>
#include <QString>

namespace orvin {

struct AppContext;

// "mmddyyyy" of a date: the key salt that ties a protected file to its source's date.
QString dateStamp(const QDate& date);

// WorkFilePath from a browser folder and a file-list entry ("/" joined once).
QString joinWorkPath(const QString& folder, const QString& entry);

// Loads the work file's description: its length, classification, date stamp and time. A
// missing, unreadable or empty file leaves the length at 0, which callers treat as a
// failed load. The bytes themselves are streamed later by the engine.
void loadWorkFile(AppContext& context);

// Sets WorkExt and IsProtectedFile from WorkFilePath; a file name without "." has an empty
// extension (it is protected with a blank trailer and restored without an extension).
void classify(AppContext& context);

// Whether `path` is taken. An existing file may be replaced (deleted, then free) when
// asking is allowed and the person confirms under "Confirm Delete".
bool confirmReplace(AppContext& context, const QString& path, bool noPrompt);
// A name chosen in a save dialog for content of `extension`: a file name holding no "." gets
// "." and the extension in lower case ("notes" becomes "notes.txt"; "notes." stays as it is).
QString withSavedExtension(const QString& chosen, const QString& extension);
// With "Confirm Delete" on, asks whether the existing file at path may be replaced.
bool replaceAgreed(AppContext& context, const QString& path);

} // namespace orvin
