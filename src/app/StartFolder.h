#pragma once

#include <QString>

namespace orvin {

// Where the file browser starts for a person who has chosen nothing: their documents
// folder, or their home folder when there is none.
QString defaultStartFolder();

} // namespace orvin
