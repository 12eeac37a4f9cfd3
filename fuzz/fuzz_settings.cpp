// Reads arbitrary bytes as the settings file "orvin.cfg" and as the settings store
// "store.json": neither reader may crash, and a value read back from the store after a change
// must be the one written.
#include "FuzzContext.h"
#include "app/SettingsFile.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzContext fuzz;
    const char* bytes = reinterpret_cast<const char*>(data);
    const QString settingsPath = fuzz.dir.path() + QStringLiteral("/Config/orvin.cfg");
    writeInput(settingsPath, bytes, qint64(size));
    orvin::readSettingsFile(settingsPath, size % 2 == 0);

    const QString storePath = fuzz.dir.path() + QStringLiteral("/Config/fuzz-store.json");
    writeInput(storePath, bytes, qint64(size));
    orvin::KeyValueStore store(storePath);
    store.getAppValue(QStringLiteral("DefaultExt"));
    store.getClassValue(QStringLiteral(".aes"), {});
    // A change is a full save: only some inputs pay for it.
    if (size > 0 && data[0] == 'w') {
        store.setAppValue(QStringLiteral("FileCount"), QStringLiteral("7"));
        if (store.getAppValue(QStringLiteral("FileCount")) != QLatin1String("7"))
            std::abort();
    }
    return 0;
}
