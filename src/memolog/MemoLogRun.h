#pragma once

namespace orvin {

struct AppContext;

// The memo-log around one run without a window (orvin-cli): a protected memo-log is opened for
// the run's records and protected again at its end. While it is open the store keeps the state
// "memo-log was protected" (MemoLogOpen = "1"), so that a run killed in between (kill -9) is
// noticed by the next one, which warns and protects the plain memo-log again at its end.
//
// Returns true when the memo-log is to be protected again by closeMemoLogAfterRun.
bool openMemoLogForRun(AppContext& context);
void closeMemoLogAfterRun(AppContext& context);

} // namespace orvin
