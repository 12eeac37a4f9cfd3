#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

class QIODevice;

namespace orvin {

struct AppContext;
class StatusPanel;

// "mmddyyyy" of a date: the key salt that ties a protected file to its source's date.
QString dateStamp(const QDate& date);

// The key for the current work file: the share-format key when ISF is on, else the key-file
// key in key-file mode, else the password key. `bufferLength` is the length of the buffer to
// be transformed (source + 3 when protecting, the protected file when restoring). Nothing
// when the key cannot be made (unreadable key file, key shorter than 3 bytes, no salt), with
// the reason in `problem`. The caller wipes the key.
std::optional<QByteArray> buildKey(AppContext& context, qint64 bufferLength, QString& problem);

// The password key: the password and the date stamp XORed, the shorter cycled over the
// longer (a password under 9 characters gives 8 bytes). `reversed` for the "High+" label.
QByteArray passwordKey(const QString& password, const QString& stamp, bool reversed);

// XORs the salt text, cycled, over the key.
void saltKey(QByteArray& key, const QString& salt);

// The text key of a key file: its lines without line ends, taken while the count rule of
// the text test asks for more; nothing when the file ends first or holds too little text.
std::optional<QByteArray> textKey(QIODevice& file, qint32 keyLength);

// The built-in share-format text; the store value IsfKey replaces it when it holds at least
// 128 characters.
QString isfKeyText(const QString& storedText);

inline constexpr int kIsfKeyLength = 128;
inline constexpr int kMinimumKeyLength = 3;

} // namespace orvin
