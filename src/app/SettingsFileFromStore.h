#pragma once

#include "app/SettingsFile.h"

namespace orvin {

class KeyValueStore;

// The settings file the options dialog would write from the stored values.
SettingsFileContent settingsFileFromStore(KeyValueStore& store);

// Rewrites the settings file with `value` for one of the keys read back at start ("DefExt" or
// "DefFNM"), so that a value set in the store is the one in force at the next start. The other
// key keeps what the file holds; the lines that only inform come from the store. False when
// the file could not be written.
bool rewriteSettingsFileKey(
    const QString& path, KeyValueStore& store, const QString& key, const QString& value);

} // namespace orvin
