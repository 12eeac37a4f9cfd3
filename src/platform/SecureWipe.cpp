/*
 * Overwrites memory with explicit_bzero, then empties the Qt container.
 */
#include "platform/SecureWipe.h"

#include <cstring>

namespace orvin::secure {

void wipe(void* data, std::size_t size)
{
    if (data && size > 0)
        ::explicit_bzero(data, size);
}

void wipe(QByteArray& bytes)
{
    // A shared buffer is only released here, because writing through data() would detach and wipe
    // a fresh copy instead.
    if (!bytes.isDetached()) {
        bytes.clear();
        return;
    }
    wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

void wipe(QString& text)
{
    if (!text.isDetached()) {
        text.clear();
        return;
    }
    wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

} // namespace orvin::secure
