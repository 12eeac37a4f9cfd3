#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Erasing key material so that it does not linger in freed memory. The compiler may not
// drop these writes even though the memory is not read again.
namespace orvin::secure {

void wipe(void* data, std::size_t size);
// Overwrites the bytes in place when this is their last holder, and empties the array. A
// holder that shares its bytes only lets go of them: the last one to let go erases them.
void wipe(QByteArray& bytes);
void wipe(QString& text);

} // namespace orvin::secure
