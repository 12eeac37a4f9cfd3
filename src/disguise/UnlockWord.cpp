#include "disguise/UnlockWord.h"

#include "app/StoreNames.h"
#include "platform/KeyValueStore.h"

namespace orvin {

QString unlockWord(KeyValueStore& store)
{
    const QString word = store.getAppValue(names::UnlockWord);
    if (word.isEmpty() || word.size() >= kUnlockCompareLimit)
        return kDefaultUnlockWord;
    return word;
}

bool unlocks(const QString& text, const QString& word)
{
    return text.size() < kUnlockCompareLimit && text.compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace orvin
