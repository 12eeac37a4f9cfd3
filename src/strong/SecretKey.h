#pragma once

#include <cstddef>
#include <memory>

namespace orvin::strong {

inline constexpr std::size_t kKeySize = 32;

// 32 secret bytes (a stream key, or the secret it is derived from) in locked memory that is
// never swapped out and is wiped when freed. Copies share the one buffer.
class SecretKey {
public:
    SecretKey();
    unsigned char* data() { return bytes_.get(); }
    const unsigned char* data() const { return bytes_.get(); }

private:
    struct Free {
        void operator()(unsigned char* bytes) const;
    };
    std::shared_ptr<unsigned char> bytes_;
};

// libsodium's own start; safe to call from any thread, any number of times.
bool sodiumReady();

} // namespace orvin::strong
