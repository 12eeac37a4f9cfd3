#pragma once

#include <QString>

#include <optional>

namespace orvin {

inline const QString kShareFormatExtension = QStringLiteral("aes");
inline const QString kStrongExtension = QStringLiteral("orv");

// The lower-cased text after the last "." of the whole path (a "." in a folder name counts
// when the file name has none); nothing when the path holds no ".".
std::optional<QString> extensionOf(const QString& path);

// A file is protected exactly when its extension is the protected extension (defExt, any
// case), the share-format extension or the strong format's. Nothing inside the file is looked
// at here; the engine tells a strong file by its header.
bool isProtectedExtension(const QString& extension, const QString& defExt);

} // namespace orvin
