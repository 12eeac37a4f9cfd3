#pragma once

#include <QString>

namespace orvin {

struct AppContext;

// WorkFilePath from a browser folder and a file-list entry ("/" joined once).
QString joinWorkPath(const QString& folder, const QString& entry);

// Loads the work file's description: its length, classification, date stamp and time. A
// missing, unreadable or empty file leaves the length at 0, which callers treat as a
// failed load. The bytes themselves are streamed later by the engine.
void loadWorkFile(AppContext& context);

// Sets WorkExt and IsProtectedFile from WorkFilePath (see FileKind.h); a file name without
// "." has an empty extension (it is protected with a blank trailer and restored without an
// extension).
void classify(AppContext& context);

} // namespace orvin
