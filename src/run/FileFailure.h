#pragma once

#include <QString>

namespace orvin {

struct AppContext;

// A file that could not be read or written, told in the status log and to the person:
// `what` ("The file could not be saved: "), the path and the reason.
void reportFileFailure(AppContext& context, const QString& what, const QString& path, const QString& error);

} // namespace orvin
