// Feeds arbitrary bytes to the strong format's reader with a fixed key (so that the stream
// reader, not the key derivation, takes the time), and checks that whatever this key seals
// opens to the same bytes. Anything the reader accepts must be something the key sealed.
#include "strong/MemoryBytes.h"
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace orvin::strong;

const SecretKey& fixedKey()
{
    static const SecretKey key = *deriveKey({QStringLiteral("fuzz"), {}}, kPasswordSource, {1, 8}, Salt{});
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        MemoryBytes plain(bytes);
        const Metadata metadata{QStringLiteral("f"), 1, 2, quint64(bytes.size())};
        if (seal(fixedKey(), Header{}, metadata, plain.io()) != StreamResult::Done)
            std::abort();
        MemoryBytes sealed(plain.output);
        Metadata back;
        const auto header = readHeader(sealed.io());
        if (!header || open(fixedKey(), *header, sealed.io(), back) != StreamResult::Done
            || sealed.output != bytes || !(back == metadata))
            std::abort();
        return 0;
    }
    MemoryBytes sealed(bytes);
    if (const auto header = readHeader(sealed.io())) {
        Metadata metadata;
        open(fixedKey(), *header, sealed.io(), metadata);
    }
    return 0;
}
