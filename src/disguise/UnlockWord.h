#pragma once

#include <QString>

namespace orvin {

class KeyValueStore;

inline const QString kDefaultUnlockWord = QStringLiteral("tarn");
// Only texts shorter than this are compared with the unlock word.
inline constexpr qsizetype kUnlockCompareLimit = 5;

// A word of one to four letters: one the note can be unlocked with.
bool isUsableUnlockWord(const QString& word);

// The stored UnlockWord; the default when it is not usable.
QString unlockWord(KeyValueStore& store);

// The rule of the disguise window: a text shorter than five characters that equals the word
// without regard to case.
bool unlocks(const QString& text, const QString& word);

} // namespace orvin
