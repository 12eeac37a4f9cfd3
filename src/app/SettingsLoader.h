#pragma once

namespace orvin {

struct AppContext;

// Loads the settings at start, in the fixed order of its steps, and stops at the first step
// that fails (a missing settings file, a start-in folder that does not exist, a value that
// is not a number where one is needed); later steps are skipped and their fields keep their
// current values. A settings file that cannot be read is named in the status log. Returns
// the number of the failed step, or 0 when every step ran.
int loadSettingsAtStart(AppContext& context);

} // namespace orvin
