#pragma once

namespace orvin {

struct AppContext;

// "Sav&e As..": saves the content a view-mode restore left in "/temp/meo.swp" under a name
// the person chooses, asking again while the name is taken. Returns true when it was saved.
bool saveViewedFile(AppContext& context);

} // namespace orvin
