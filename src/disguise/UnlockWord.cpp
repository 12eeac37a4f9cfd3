/*
 * Chooses the unlock word from the store and tests typed text against it, with one length limit
 * shared by both.
 */
#include "disguise/UnlockWord.h"

#include "app/StoreNames.h"
#include "platform/KeyValueStore.h"

#include <algorithm>

namespace orvin {

bool isUsableUnlockWord(const QString& word)
{
    return !word.isEmpty() && word.size() < kUnlockCompareLimit
        && std::all_of(word.begin(), word.end(), [](QChar ch) { return ch.isLetter(); });
}

QString unlockWord(KeyValueStore& store)
{
    const QString word = store.getAppValue(names::UnlockWord);
    // A stored "moss9" fails on its digit and on its length, so the default is used.
    return isUsableUnlockWord(word) ? word : kDefaultUnlockWord;
}

bool unlocks(const QString& text, const QString& word)
{
    return text.size() < kUnlockCompareLimit && text.compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace orvin
