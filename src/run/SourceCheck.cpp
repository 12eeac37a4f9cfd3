/*
 * Compares file stamps. A stamp taken from the open handle is checked against the load stamp to
 * verify a read. A stamp taken by path decides whether a source may be deleted.
 */
#include "run/SourceCheck.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/OpenForWriting.h"

#include <QFile>

namespace orvin {

std::optional<platform::FileStamp> verifiedSource(const AppContext& context, const QFile& source)
{
    const auto& loaded = context.engine.work.workStamp;
    const auto now = platform::stampOf(source.handle());
    // A missing load stamp counts as unverified, and so does any difference from it.
    if (!loaded || now != loaded)
        return std::nullopt;
    return now;
}

std::optional<QString> sourceDeleteRefusal(
    const QString& path, const std::optional<platform::FileStamp>& verified)
{
    if (!verified)
        return text::notDeletedUnverified(path);
    if (platform::stampOf(path) != verified)
        return text::notDeletedChanged(path);
    // Compared with true, so only a definite yes refuses the deletion.
    if (platform::heldOpenForWriting(path) == true)
        return text::notDeletedOpenForWriting(path);
    return std::nullopt;
}

} // namespace orvin
