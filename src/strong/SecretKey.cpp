/*
 * Keys are held in libsodium's guarded allocations, released through sodium_free by the shared
 * pointer's deleter.
 */
#include "strong/SecretKey.h"

#include <sodium.h>

#include <new>

namespace orvin::strong {

void SecretKey::Free::operator()(unsigned char* bytes) const
{
    sodium_free(bytes);
}

SecretKey::SecretKey()
{
    if (!sodiumReady())
        throw std::bad_alloc();
    auto* raw = static_cast<unsigned char*>(sodium_malloc(kKeySize));
    if (!raw)
        throw std::bad_alloc();
    bytes_ = std::shared_ptr<unsigned char>(raw, Free{});
}

bool sodiumReady()
{
    // sodium_init runs once; if it failed, every new key throws bad_alloc.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace orvin::strong
