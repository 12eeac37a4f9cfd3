#pragma once

#include <QStringList>

namespace orvin {

class KeyValueStore;

// The default extensions this program folder has used, in lower case: "meo" (the first
// default) and every one remembered since. Files under any of them stay protected files.
QStringList usedDefaultExtensions(KeyValueStore& store);

// Remembers the default extension in force, once: called wherever one takes effect (the
// settings loaded at start, the options dialog's Update). An extension that could not be part
// of a file name is not remembered.
void rememberDefaultExtension(KeyValueStore& store, const QString& extension);

} // namespace orvin
