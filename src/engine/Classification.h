#pragma once

#include <QString>

#include <optional>

namespace orvin {

inline const QString kShareFormatExtension = QStringLiteral("aes");

// The lower-cased text after the last "." of the whole path (a "." in a folder name counts
// when the file name has none); nothing when the path holds no ".".
std::optional<QString> extensionOf(const QString& path);

// A file is protected exactly when its extension is the protected extension (defExt, any
// case) or the share-format extension. Nothing inside the file is looked at.
bool isProtectedExtension(const QString& extension, const QString& defExt);

} // namespace orvin
