#pragma once

#include "run/Staging.h"

#include <QString>

namespace orvin {

struct AppContext;
class AtomicFile;
class ProgramFolders;

inline const QString kViewFileName = QStringLiteral("meo.swp");

// The view file ("/temp/meo.swp") keeps the plain content a view-mode restore shows until
// "Save" or the program's close. Only its owner may read it, and the program that wrote it
// holds it open, so that another start can tell it from one a killed program left.

// Commits the staged content as the view file. On failure, the reason is in the staged file's
// errorString().
bool keepViewFile(AppContext& context, AtomicFile& staged);

// Removes the view file: nothing waits for "Save" any more.
void dropViewFile(AppContext& context);

// Where the view file and its staged copies lie.
QList<StagingPlace> viewFilePlaces(const ProgramFolders& folders);

} // namespace orvin
