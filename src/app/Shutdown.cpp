#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/HiddenEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace orvin {

CloseDecision memologShutdownCheck(AppContext& context, const QString& password)
{
    if (QFileInfo(context.memologPath()).size() <= 0)
        return CloseDecision::GoOn;
    const Message warning{text::memologWarning(identity::kAppTitle),
        text::memologWarningTitle(identity::kAppTitle), Buttons::YesNo, Icon::Warning};
    if (context.port.ask(warning) != Answer::Yes)
        return CloseDecision::GoOn;
    if (password.isEmpty()) {
        context.port.ask({text::kEnterPasswordAndRetry, {}, Buttons::Ok, Icon::None});
        return CloseDecision::Cancel;
    }
    if (context.protectMemologAtShutdown)
        context.protectMemologAtShutdown(password);
    return CloseDecision::GoOn;
}

QString scrubRound(const QString& text, QRandomGenerator& random)
{
    return QChar(static_cast<char16_t>(random.bounded(1, 255))) + text;
}

void finishShutdown(AppContext& context)
{
    context.store.setAppValue(names::DefaultExt, QString());
    QFile::remove(context.folders.path(QStringLiteral("/temp/meo.swp")));
    platform::setHidden(context.folders.data(), true);
    cleanHistoryAtShutdown(context);
    context.store.setAppValue(names::SafeClose, QStringLiteral("1"));
}

} // namespace orvin
