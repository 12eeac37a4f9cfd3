#pragma once

namespace orvin {

struct AppContext;

// "&Remember Paths": on saves the path history to Paths.dat; off empties the history and
// deletes the file. The log line is written only when every step worked.
void toggleRememberPaths(AppContext& context);

// "&Clear Recent Files": empties the list; Recent.dat is left to the next save or shutdown.
void clearRecentFiles(AppContext& context);

// Step 8 of the close sequence: deletes the lists the options ask to clean and stores the
// Confirm Delete state. Stops at its first failure (a file to delete that is not there).
void cleanHistoryAtShutdown(AppContext& context);

} // namespace orvin
