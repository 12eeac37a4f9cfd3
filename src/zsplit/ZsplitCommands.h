#pragma once

#include "zsplit/ZsplitState.h"

namespace orvin {
struct AppContext;
}

// The Z Split window's buttons, over the state the window shows.
namespace orvin::zsplit {

// "&Open": the open dialog in the Data folder; a chosen file fills the file box and the
// info labels.
void openFile(AppContext& context, ZsplitState& state);

// Puts a path into the file box, with its size and date when it names a file.
void select(ZsplitState& state, const QString& path);

// "&Reset": clears the selection.
void reset(AppContext& context, ZsplitState& state);

// "D&o": splits the selected file, or rebuilds from it when it is a source piece; says why
// nothing happens when no file is chosen or its name has no extension.
void run(AppContext& context, ZsplitState& state);

} // namespace orvin::zsplit
