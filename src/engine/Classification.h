#pragma once

#include <QString>

namespace orvin {

inline const QString kShareFormatExtension = QStringLiteral("aes");
inline const QString kStrongExtension = QStringLiteral("orv");

// The lower-cased text after the last "." of the file name; empty when the name holds no "."
// (a "." in a folder name is no extension).
QString extensionOf(const QString& path);

// A file is protected exactly when its extension is the protected extension (defExt, any
// case), the share-format extension or the strong format's. Nothing inside the file is looked
// at here; the engine tells a strong file by its header.
bool isProtectedExtension(const QString& extension, const QString& defExt);

// Whether a plain file at `path` can come back from its protected form: the three characters
// of its extension that a protect stores must pass the restore's own check. A file that
// fails it is refused before anything is written.
bool isRestorableName(const QString& path);

} // namespace orvin
