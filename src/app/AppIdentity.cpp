/*
 * Turns the build's version and desktop-id definitions into strings.
 */
#include "app/AppIdentity.h"

namespace orvin::identity {

QString versionText()
{
    return QStringLiteral(ORVIN_VERSION_TEXT);
}

QString desktopId()
{
    return QStringLiteral(ORVIN_DESKTOP_ID);
}

} // namespace orvin::identity
