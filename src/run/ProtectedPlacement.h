#pragma once

#include <QString>

namespace orvin {

struct AppContext;
class AtomicFile;

// Moves a finished protected file to the first free name of the Data folder with this
// extension, and stores the name counter. Empty on failure, which is reported.
QString placeProtectedFile(AppContext& context, AtomicFile& output, const QString& extension);

} // namespace orvin
