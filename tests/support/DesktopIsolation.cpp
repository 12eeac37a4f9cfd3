/*
 * Creates a private data folder and config folder inside the temporary folder and sets the two XDG
 * variables to them.
 */
#include "support/DesktopIsolation.h"

#include <QDir>
#include <QFile>

namespace orvin::test {

DesktopIsolation::DesktopIsolation()
{
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        // The folder is named after the variable in lower case, for example <temporary
        // folder>/xdg_data_home.
        const QString folder = dir_.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
}

} // namespace orvin::test
