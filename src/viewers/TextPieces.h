#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace orvin::viewers {

// What the document viewer makes of a file's first bytes (pictures are tried before this).
enum class ContentKind { Html, Text, Binary };

// How many leading bytes decide the kind and the encoding.
inline constexpr qint64 kContentHeadSize = 64 * 1024;

// HTML by its extension ("htm", "html", "xhtml") or its opening tag; text when the head
// holds no NUL byte outside a UTF-16 or UTF-32 text; anything else is binary.
ContentKind contentKind(const QString& extension, const QByteArray& head);

// Reads a text file in pieces of bounded size, decoded in the encoding its head shows: a
// Unicode byte-order mark, else UTF-8 when the head is valid UTF-8, else Windows-1252.
// Characters split across two pieces come out whole.
class TextPieces {
public:
    // Reads from the device's current position; the device must outlive this object.
    TextPieces(QIODevice& device, const QByteArray& head);

    QString next(qint64 maxBytes);
    bool atEnd() const { return device_.atEnd(); }
    qint64 bytesRead() const { return bytesRead_; }

private:
    QIODevice& device_;
    std::optional<QStringDecoder> decoder_; // none: Windows-1252, byte by byte
    qint64 bytesRead_ = 0;
};

} // namespace orvin::viewers
