#pragma once

#include <QString>

namespace orvin {

// The in-memory settings record, loaded at start and refreshed by the options dialog.
struct AppSettings {
    QString defFnm;
    QString defExt;
    QString securityLevel = QStringLiteral("High");
    qint16 disguiseTimer = 0;
    bool prsrvName = false;
    qint16 prsrvChars = 4;
    QString prsrvSep;
    QString lastActivity;
    qint16 monitorActive = 0; // above zero while the folder monitor runs
};

} // namespace orvin
