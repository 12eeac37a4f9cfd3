#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace orvin::zsplit {

// The 20 bytes that stand between the first and the last third in a chain piece.
inline constexpr qint64 kMarkerSize = 20;
QByteArrayView marker();

// Where the bytes of a file of `length` bytes go: the chain piece holds the first third, the
// marker and the last third; the source piece holds the middle, which is one or two bytes
// longer than a third when the length is not a multiple of 3.
struct PieceLayout {
    qint64 length = 0;
    qint64 third = 0; // k: bytes at each end of the chain piece
    qint64 middle = 0; // r: the source piece

    static PieceLayout of(qint64 length);
    qint64 chainLength() const { return 2 * third + kMarkerSize; }
    qint64 tailOffset() const { return length - third; }
};

// Where a rebuild takes its bytes from: the chain piece's bytes before the marker, the whole
// source piece, then the chain piece's bytes after the marker. Empty when the source piece's
// size does not fit the chain piece around a marker found at 0-based `markerOffset`.
std::optional<PieceLayout> rebuildLayout(qint64 chainLength, qint64 markerOffset, qint64 sourceLength);

// The 0-based offset where the marker search begins: the middle of the chain piece less half
// a marker, rounded half to even, and never before the first byte.
qint64 markerSearchStart(qint64 chainLength);

struct PieceNames {
    QString chain;
    QString source;
};

// The pieces' paths for a chosen name: its file name is cut after the first "." and given
// "chl" and "src" ("archive.tar.gz" gives "archive.chl" and "archive.src"); a name without
// "." gets ".chl" and ".src". A "." in a folder name never counts.
PieceNames pieceNames(const QString& chosenPath);

// The chain piece beside a source piece: the same name with ".chl" for ".src".
QString chainPieceBeside(const QString& sourcePiecePath);

// The rebuilt file's path: a file name without "." gets ".dat".
QString rebuiltName(const QString& chosenPath);

enum class ZsplitAction { None, Split, Rebuild };

// What "D&o" does with a path: nothing unless the file name has a "." with text on both
// sides; a rebuild when the text after the first "." is exactly "src"; a split otherwise.
ZsplitAction actionFor(const QString& path);

} // namespace orvin::zsplit
