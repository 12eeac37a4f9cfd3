#pragma once

#include "zsplit/ZsplitState.h"

namespace orvin {
struct AppContext;
}

namespace orvin::zsplit {

// Cuts the file at `path` into its chain piece and source piece, named from the target (or
// the name the person gives), streaming it so that memory stays small whatever its size.
// Nothing is written when the file cannot be read, the person aborts, or a write fails.
ZsplitOutcome splitFile(
    AppContext& context, ZsplitState& state, const QString& path, const ZsplitTarget& target);

} // namespace orvin::zsplit
