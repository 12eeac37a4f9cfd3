#include "app/AppIdentity.h"

namespace orvin::identity {

QString versionText()
{
    return QStringLiteral(ORVIN_VERSION_TEXT);
}

} // namespace orvin::identity
