#pragma once

#include <QString>

class QRandomGenerator;

namespace orvin {

struct AppContext;

enum class CloseDecision { GoOn, Cancel };

// One round of the password scrub: a random character (code 1 to 254) before the text.
QString scrubRound(const QString& text, QRandomGenerator& random);
inline constexpr int kScrubRounds = 1024;

// Steps 5 to 9 of the close sequence, each ignoring its own errors: DefaultExt emptied, the
// view-mode work file deleted, Data hidden, the history cleaned, SafeClose "1".
void finishShutdown(AppContext& context);

} // namespace orvin
