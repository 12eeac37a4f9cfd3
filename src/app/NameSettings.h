#pragma once

#include <QString>

#include <optional>

namespace orvin {

struct AppContext;

// The settings whose text becomes part of a protected file's name.
enum class NameSetting {
    Extension, // DefExt / "DefaultExt": the protected extension
    Separator, // PrsrvSep: put before the counter
};

inline const QString kDefaultExtension = QStringLiteral("meo");

// Why `value` cannot be used for the setting: it holds "/", NUL or a control character, is "."
// or "..", or (for the extension) is empty or holds ".". Nothing when it can. Used wherever
// the settings are set (orvin-cli set, the options dialog) and read (orvin.cfg, the store).
std::optional<QString> nameSettingProblem(NameSetting setting, const QString& value);

// The fallback used where a stored value fails the check: "meo", or no separator.
QString nameSettingDefault(NameSetting setting);

// After the settings are loaded: an unusable DefExt or PrsrvSep falls back to its default,
// with one status line for each, and the DefExt in force is remembered among the default
// extensions this program folder has used.
void applyNameSettingFallbacks(AppContext& context);

} // namespace orvin
