#pragma once

#include <QString>

#include <functional>

namespace orvin {

class AtomicFile;

// Copies every byte of a file into an output that is still open; the caller commits it (or
// lets it be cancelled). betweenBlocks runs after each block, so long copies can yield.
bool copyInto(
    const QString& from, AtomicFile& output, QString* error, const std::function<void()>& betweenBlocks = {});

// The same, and the output gets the source's modification time, to the nanosecond, and its
// permission bits. A protected file's date is part of its key: a copy that cannot keep it
// fails rather than leave a file that no longer restores.
bool copyKeepingAttributes(
    const QString& from, AtomicFile& output, QString* error, const std::function<void()>& betweenBlocks = {});

namespace platform {

// Moves a file over an existing one that the person agreed to replace. On one file system a
// single rename replaces it; across file systems the bytes, the date and the permission bits
// are written beside the target and renamed over it, and only then is the source removed. On
// failure both files stay.
bool moveReplacing(
    const QString& from, const QString& to, QString* error, const std::function<void()>& betweenBlocks = {});

} // namespace platform
} // namespace orvin
