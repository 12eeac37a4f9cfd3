#pragma once

#include <QString>

namespace orvin::identity {

inline const QString kAppTitle = QStringLiteral("Orvin Plus");
inline const QString kCompanyName = QStringLiteral("Lumox ");
inline const QString kMainCaption = QStringLiteral("Orvin");

// major.minor.revision, no leading zeros: the build's project version.
QString versionText();

// The reverse-DNS name an installation gives its desktop entry, AppStream file, MIME package
// and icon ("org.lumox.Orvin").
QString desktopId();

} // namespace orvin::identity
