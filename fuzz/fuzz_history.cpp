// Loads arbitrary bytes as the path history "Paths.dat" and the recent-files list "Recent.dat":
// neither reader may crash or read out of bounds, whatever the fields and line ends.
#include "FuzzContext.h"
#include "app/History.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzContext fuzz;
    const char* bytes = reinterpret_cast<const char*>(data);
    const QString paths = fuzz.dir.path() + QStringLiteral("/Config/Paths.dat");
    writeInput(paths, bytes, qint64(size));
    orvin::PathHistory history;
    history.load(paths);

    const QString recent = fuzz.dir.path() + QStringLiteral("/Config/Recent.dat");
    writeInput(recent, bytes, qint64(size));
    orvin::RecentFiles files;
    files.load(recent);
    return 0;
}
