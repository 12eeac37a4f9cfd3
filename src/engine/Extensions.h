#pragma once

#include <QString>

namespace orvin {

// The extension of files in the share format: the level High with the share key.
inline const QString kShareFormatExtension = QStringLiteral("aes");

// The lower-cased text after the last "." of the file name; empty when the name holds no "."
// (a "." in a folder name is no extension).
QString extensionOf(const QString& path);

// Whether a plain file at `path` can come back from its protected form: the three characters
// of its extension that a protect stores must pass the restore's own check. A file that
// fails it is refused before anything is written.
bool isRestorableName(const QString& path);

} // namespace orvin
