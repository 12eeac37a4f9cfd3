// Loads arbitrary key files with the text test: a key is either refused (binary fallback)
// or exactly the asked length, made of the file's bytes without line ends.
#include "engine/KeyMaterial.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qint32 keyLength = 1 + (data[0] | (data[1] << 8)) % 4096;
    QByteArray content(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    const auto key = orvin::textKey(file, keyLength);
    if (!key)
        return 0;
    if (key->size() != keyLength || key->contains('\n'))
        std::abort();
    return 0;
}
