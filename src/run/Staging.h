#pragma once

#include <QString>

namespace orvin {

// A folder where runs stage what they write, and the pattern of the names staged there: what
// start-up looks for when a killed run may have left a file behind.
struct StagingPlace {
    QString folder;
    QString pattern;
};

} // namespace orvin
