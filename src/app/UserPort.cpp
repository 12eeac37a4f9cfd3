#include "app/UserPort.h"

#include <cstdio>

namespace orvin {

void UserPort::warn(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace orvin
