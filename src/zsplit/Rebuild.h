#pragma once

#include "zsplit/ZsplitState.h"

namespace orvin {
struct AppContext;
}

namespace orvin::zsplit {

// Rebuilds the file a source piece and the chain piece beside it came from, into the target
// (or the name the person gives). Nothing is written when a piece is missing, the marker is
// not found, the pieces do not belong together, the person aborts, or a write fails.
ZsplitOutcome rebuildFile(
    AppContext& context, ZsplitState& state, const QString& sourcePiece, const ZsplitTarget& target);

} // namespace orvin::zsplit
