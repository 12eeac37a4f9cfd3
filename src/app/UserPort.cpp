/*
 * Default warn: writes the text, made printable, to standard error as one UTF-8 line.
 */
#include "app/UserPort.h"

#include "app/PrintableText.h"

#include <cstdio>

namespace orvin {

void UserPort::warn(const QString& text)
{
    std::fprintf(stderr, "%s\n", printableText(text).toUtf8().constData());
    std::fflush(stderr);
}

} // namespace orvin
