#pragma once

#include <QString>

#include <optional>

namespace orvin {

// "/Config/orvin.cfg": written whole by the options dialog; only the DefExt and DefFNM lines
// are read back.
struct SettingsFileKeys {
    std::optional<QString> defExt;
    std::optional<QString> defFnm;
};

struct SettingsFileContent {
    QString startInFolder;
    QString defExt;
    bool historyClean = false;
    bool rememberPaths = false;
    bool autoShow = false;
    QString disguiseMethod;
    QString disguiseSeconds; // as typed; written as its numeric value
    QString securityLevel;
    QString defFnm;
    bool preserveName = false;
    QString preserveChars; // as typed
    QString preserveSeparator; // as typed
};

// Reads the two keys from the first 64 KiB of the file; nothing, with the reason in *error,
// when the file is missing or unreadable. With trimDefExt the blanks before the extension
// are dropped (as at start).
std::optional<SettingsFileKeys> readSettingsFile(
    const QString& path, bool trimDefExt, QString* error = nullptr);
// The same from the file's text.
SettingsFileKeys parseSettingsFile(const QByteArray& text, bool trimDefExt);

// The 13 lines, each ended by CR LF, in UTF-8.
QByteArray settingsFileText(const SettingsFileContent& content);
bool writeSettingsFile(const QString& path, const SettingsFileContent& content);

} // namespace orvin
