#pragma once

#include "app/Shutdown.h"

namespace orvin {

struct AppContext;

// "&Protect Memo-log" / "Unprotect Memo-log": turns memolog.txt into memolog.pdb with the
// password at level "High", or back. With the tag "1" it runs without questions (the batch
// run, "View Memo-log"); otherwise it asks about a missing or doubled memo-log.
//
// Both directions key on the same date stamp: memolog.pdb carries the modification time of
// the memolog.txt it was made from, and the restored memolog.txt that of memolog.pdb, so a
// round trip gives the text back byte for byte. The source is deleted only after its target
// is completely on disk.
void runMemoLogProtection(AppContext& context);

// At start: the caption reads "Unprotect Memo-log" when a protected memo-log exists, and
// keeps its first form ("&Protect Memo-log") otherwise.
void markMemoLogState(AppContext& context);

// "View Memo-log": shows memolog.txt, restoring a protected memo-log for the time of it.
void viewMemoLog(AppContext& context);

// The close sequence's question about a plain memo-log with content: "Yes" protects it with
// the password, or cancels the close when there is none.
CloseDecision memoLogShutdownCheck(AppContext& context);

} // namespace orvin
