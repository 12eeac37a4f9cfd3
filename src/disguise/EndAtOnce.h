#pragma once

namespace orvin {

struct AppContext;

// Ends the program's work without asking anything (the idle method "Exit", the disguise
// window's Exit and close): the held password and key file are forgotten, and the close
// sequence's own steps still run, so the plain view copy is deleted, Data is hidden and
// the store records a clean end. The memo-log question is the one thing skipped.
void endAtOnce(AppContext& context);

} // namespace orvin
