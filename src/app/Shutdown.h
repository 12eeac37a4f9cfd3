#pragma once

#include <QString>

class QRandomGenerator;

namespace orvin {

struct AppContext;

enum class CloseDecision { GoOn, Cancel };

// Step 2 of the close sequence: when a plain memo-log with content is found, asks whether to
// protect it. "Yes" with an empty password cancels the close; "Yes" with a password hands it
// to the memo-log protection hook of the context.
CloseDecision memologShutdownCheck(AppContext& context, const QString& password);

// One round of the password scrub: a random character (code 1 to 254) before the text.
QString scrubRound(const QString& text, QRandomGenerator& random);
inline constexpr int kScrubRounds = 1024;

// Steps 5 to 9 of the close sequence, each ignoring its own errors: DefaultExt emptied, the
// view-mode work file deleted, Data hidden, the history cleaned, SafeClose "1".
void finishShutdown(AppContext& context);

} // namespace orvin
