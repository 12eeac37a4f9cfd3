/*
 * Builds one failure line, appends it to the status log and shows it as a critical message with an
 * OK button.
 */
#include "run/FileFailure.h"

#include "app/AppContext.h"

namespace orvin {

void reportFileFailure(AppContext& context, const QString& what, const QString& path, const QString& error)
{
    // An empty error leaves out the parenthesis, so the line is just `what` followed by the path.
    const QString line = what + path + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + u')');
    context.status.appendStatus(line);
    context.port.ask({line, {}, Buttons::Ok, Icon::Critical});
}

} // namespace orvin
