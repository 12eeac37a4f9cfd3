#pragma once

#include <QString>

namespace orvin {

struct AppContext;

// Whether `path` is taken. An existing file may be replaced (deleted, then free) when
// asking is allowed and the person confirms under "Confirm Delete".
bool confirmReplace(AppContext& context, const QString& path, bool noPrompt);
// A name chosen in a save dialog for content of `extension`: a file name holding no "." gets
// "." and the extension in lower case ("notes" becomes "notes.txt"; "notes." stays as it is).
QString withSavedExtension(const QString& chosen, const QString& extension);
// With "Confirm Delete" on, asks whether the existing file at path may be replaced.
bool replaceAgreed(AppContext& context, const QString& path);

} // namespace orvin
