#pragma once

#include <QByteArray>
#include <QString>

namespace orvin::platform {

// The bytes of a line of the program's own text files (Paths.dat, Recent.dat, memolog.txt,
// orvin.cfg): UTF-8, with the bytes of a name that are not UTF-8 (platform/NativeName) written
// as they are. Older versions wrote Windows-1252; app/FieldReader reads both.
QByteArray textFileBytes(const QString& text);

} // namespace orvin::platform
