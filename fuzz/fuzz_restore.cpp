// Restores arbitrary bytes as a protected file in view mode, at a level and with a password
// taken from the input: whatever the trailer decodes to, the run must either fail cleanly or
// leave its content in "/temp/meo.swp", and never write outside the temp folder.
#include "FuzzContext.h"
#include "engine/Engine.h"
#include "engine/WorkFile.h"

#include <QDir>
#include <QFile>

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
    const QByteArray body(
        reinterpret_cast<const char*>(data + 2 + passwordLength), size - 2 - passwordLength);

    const QString path = fuzz.dir.path() + QStringLiteral("/input.meo");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        std::abort();
    file.close();
    context.engine.work = {};
    context.engine.work.workFilePath = path;
    orvin::loadWorkFile(context);
    const orvin::EngineRun run = orvin::protect(context, false);

    const QString swap = fuzz.dir.path() + QStringLiteral("/temp/meo.swp");
    if (run.outcome == orvin::RunOutcome::Done && QFile(swap).size() != qint64(body.size()) - 3)
        std::abort();
    if (!QDir(fuzz.dir.path() + QStringLiteral("/UData")).isEmpty()
        || !QDir(fuzz.dir.path() + QStringLiteral("/Data")).isEmpty()
        || QDir(fuzz.dir.path() + QStringLiteral("/temp")).entryList(QDir::Files).size() > 1)
        std::abort();
    QFile::remove(swap);
    return 0;
}
