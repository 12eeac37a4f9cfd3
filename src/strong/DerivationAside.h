#pragma once

#include "strong/StrongKey.h"

namespace orvin::strong {

// Stretches the secret on a worker thread, so that the caller's thread stays free: `waiting`
// runs there every few milliseconds until the key is ready, and false gives up. A derivation
// given up cannot be interrupted; it finishes on its own, and then wipes and frees its memory.
DerivedKey deriveAside(const Stretch& stretch, const SecretKey& secret, const KdfParams& kdf,
    const Salt& salt, const KeepWaiting& waiting);

} // namespace orvin::strong
