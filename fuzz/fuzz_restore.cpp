// Restores arbitrary bytes as a protected file, at a level and with a password taken from the
// input, with the result kept in memory (as the memo-log protection runs it) so that the time
// buys coverage rather than disk syncs: whatever the trailer decodes to, the run must either
// fail cleanly or give back the body without its trailer, and never write a file.
#include "FuzzContext.h"
#include "dispatch/Protection.h"
#include "dispatch/WorkFile.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzContext fuzz;
    static const QStringList levels{
        QStringLiteral("Low"), QStringLiteral("Med"), QStringLiteral("High"), QStringLiteral("High+")};
    if (size < 2)
        return 0;
    orvin::AppContext& context = fuzz.context;
    context.settings.securityLevel = levels.at(data[0] % levels.size());
    context.engine.levelLabel = context.settings.securityLevel;
    const std::size_t passwordLength = std::min<std::size_t>(1 + data[1] % 16, size - 2);
    context.engine.password = QString::fromLatin1(reinterpret_cast<const char*>(data + 2), passwordLength);
    const char* body = reinterpret_cast<const char*>(data + 2 + passwordLength);
    const qint64 bodySize = qint64(size - 2 - passwordLength);

    const QString path = fuzz.dir.path() + QStringLiteral("/input.meo");
    writeInput(path, body, bodySize);
    context.engine.work = {};
    context.engine.work.workFilePath = path;
    orvin::loadWorkFile(context);
    if (context.engine.work.workFileLength == 0)
        return 0; // an empty file is not loaded, so nothing runs
    const orvin::EngineRun run = orvin::protect(context, true);

    if (run.outcome == orvin::RunOutcome::Done && run.data.size() != bodySize - 3)
        std::abort();
    for (const char* folder : {"/UData", "/Data", "/temp"}) {
        if (!QDir(fuzz.dir.path() + QLatin1String(folder))
                 .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            std::abort();
    }
    return 0;
}
