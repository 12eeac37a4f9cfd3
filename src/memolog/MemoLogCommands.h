#pragma once

namespace orvin {

struct AppContext;

// The memo-log commands of the main window, as logic the window binds to.

// "&Automatic": switches automatic records on (refused while a protected memo-log exists)
// or off, and stores the mode.
void toggleAutomaticMemoLog(AppContext& context);

// "&Manual": true when the description dialog is to be shown (refused while a protected
// memo-log exists); stores the mode.
bool startManualMemoLog(AppContext& context);

// "Delete &Memo-log": deletes the protected memo-log if there is one, else a non-empty plain
// one; no confirmation.
void deleteMemoLog(AppContext& context);

// Whether the description dialog may add to the memo-log (refused, with the reason shown,
// while a protected memo-log exists).
bool descriptionAllowed(AppContext& context);

} // namespace orvin
