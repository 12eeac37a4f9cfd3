// Decodes arbitrary trailers with arbitrary keys: an extension that passes the file-name test
// must make a single file name, and writing it back must give the same trailer.
#include "engine/Trailer.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const char* trailer = reinterpret_cast<const char*>(data);
    const QByteArray key(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const QString extension = orvin::readTrailer(trailer, key);
    if (extension.size() > 3 || extension.startsWith(u' ') || extension.endsWith(u' '))
        std::abort();
    if (!orvin::isUsableExtension(extension))
        return 0;
    if (extension.contains(u'/') || extension.contains(QChar(0)))
        std::abort();
    // Spaces inside the three characters survive; only the padding at the ends goes.
    char again[orvin::kTrailerSize];
    orvin::writeTrailer(again, key, extension);
    if (orvin::readTrailer(again, key) != extension)
        std::abort();
    return 0;
}
