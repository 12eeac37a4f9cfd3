/*
 * The text-file bytes come from the same conversion that nativePath applies to names.
 */
#include "platform/TextEncoding.h"

#include "platform/NativeName.h"

namespace orvin::platform {

QByteArray textFileBytes(const QString& text)
{
    return nativePath(text);
}

} // namespace orvin::platform
