/*
 * Arithmetic and naming for the two pieces: how a length divides into two equal thirds and a
 * middle, where the marker sits in a chain piece and where its search starts, how a rebuild checks
 * that the pieces fit, and which paths the pieces and the rebuilt file take. Paths are split on
 * "/" only.
 */
#include "zsplit/PieceLayout.h"

#include <algorithm>

namespace orvin::zsplit {
namespace {

constexpr char kMarker[kMarkerSize] = {'\x01', '\x02', '\x03', '\x02', '\x01', 'o', 'r', 'v', '0', '2', 'l',
    'u', 'm', 'o', 'x', '\x01', '\x02', '\x03', '\x02', '\x01'};

// The path up to the file name, and the file name.
std::pair<QString, QString> splitPath(const QString& path)
{
    // With no slash, lastIndexOf gives -1, so the folder is empty and the name is the whole path.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash + 1), path.mid(slash + 1)};
}

} // namespace

QByteArrayView marker()
{
    return QByteArrayView(kMarker, kMarkerSize);
}

PieceLayout PieceLayout::of(qint64 length)
{
    // A 10-byte file gives third 3 and middle 4, and its chain piece holds 3 + 20 + 3 = 26 bytes.
    const qint64 third = length / 3;
    return {length, third, length - 2 * third};
}

std::optional<PieceLayout> rebuildLayout(qint64 chainLength, qint64 markerOffset, qint64 sourceLength)
{
    const qint64 head = markerOffset;
    const qint64 tail = chainLength - markerOffset - kMarkerSize;
    // The sizes found are added back into a length and divided again; the pieces fit only if that
    // gives the same thirds and middle. A chain of 26 with the marker at 3 and a 4-byte source
    // gives head 3, tail 3 and length 10, which fits; a 6-byte source gives length 12 and third 4,
    // which fails.
    const PieceLayout layout = PieceLayout::of(head + sourceLength + tail);
    if (head != layout.third || tail != layout.third || sourceLength != layout.middle)
        return std::nullopt;
    return layout;
}

qint64 markerSearchStart(qint64 chainLength)
{
    // The 1-based start is C / 2 - 10; for an odd C the half goes to the even neighbour.
    const qint64 twice = chainLength - kMarkerSize;
    qint64 oneBased = twice / 2;
    if (twice % 2 != 0 && oneBased % 2 != 0)
        ++oneBased;
    return std::max<qint64>(oneBased - 1, 0);
}

PieceNames pieceNames(const QString& chosenPath)
{
    const auto [folder, name] = splitPath(chosenPath);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // The name is cut after its first dot, the dot kept: "a.b.c" gives "a.", and a dotless "a"
    // also gives "a.".
    const QString base = folder + (dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1));
    return {base + QStringLiteral("chl"), base + QStringLiteral("src")};
}

QString chainPieceBeside(const QString& sourcePiecePath)
{
    // chopped(3) drops the last three characters whatever they are; a path that actionFor sends to
    // a rebuild ends in "src".
    return sourcePiecePath.chopped(3) + QStringLiteral("chl");
}

QString rebuiltName(const QString& chosenPath)
{
    if (splitPath(chosenPath).second.contains(QLatin1Char('.')))
        return chosenPath;
    return chosenPath + QStringLiteral(".dat");
}

ZsplitAction actionFor(const QString& path)
{
    const QString name = splitPath(path).second;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A leading dot (".profile") or a trailing one ("name.") gives None. "a.src" rebuilds, while
    // "a.src.bak" and "a.SRC" split, since the exact match covers all the text after the first
    // dot.
    if (dot <= 0 || dot == name.size() - 1)
        return ZsplitAction::None;
    return name.mid(dot + 1) == QLatin1String("src") ? ZsplitAction::Rebuild : ZsplitAction::Split;
}

} // namespace orvin::zsplit
