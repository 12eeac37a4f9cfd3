/*
 * Tests the naming rules for a split file's two pieces and for the rebuilt file, which action a
 * chosen path leads to, and where the search for the marker in a chain piece begins. Every rule
 * reads only the file name, so dots in folder names never count.
 */
#include "zsplit/PieceLayout.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace orvin::zsplit {
namespace {

TEST(PieceNames, CutTheFileNameAfterItsFirstDotAndNeverAFolderName)
{
    const struct {
        const char* chosen;
        const char* chain;
        const char* source;
    } rows[] = {
        {"/home/u/report.doc", "/home/u/report.chl", "/home/u/report.src"},
        {"/home/u/archive.tar.gz", "/home/u/archive.chl", "/home/u/archive.src"},
        {"/home/u/my.docs/report.doc", "/home/u/my.docs/report.chl", "/home/u/my.docs/report.src"},
        {"/home/u/my.docs/notes", "/home/u/my.docs/notes.chl", "/home/u/my.docs/notes.src"},
        {"/home/u/trailing.", "/home/u/trailing.chl", "/home/u/trailing.src"},
    };
    // archive.tar.gz loses both extensions because the cut is made at the first dot; a name with
    // no dot, or with a trailing dot, simply gets the piece extension added.
    for (const auto& row : rows) {
        const PieceNames names = pieceNames(QString::fromUtf8(row.chosen));
        EXPECT_EQ(names.chain, QString::fromUtf8(row.chain)) << row.chosen;
        EXPECT_EQ(names.source, QString::fromUtf8(row.source)) << row.chosen;
    }
}

TEST(PieceNames, ARebuiltNameWithoutADotInItsFileNameGetsDat)
{
    EXPECT_EQ(rebuiltName(QStringLiteral("/a/out")), QStringLiteral("/a/out.dat"));
    EXPECT_EQ(rebuiltName(QStringLiteral("/a.b/out")), QStringLiteral("/a.b/out.dat"));
    // A name that already has an extension is kept as it is.
    EXPECT_EQ(rebuiltName(QStringLiteral("/a/out.bin")), QStringLiteral("/a/out.bin"));
}

TEST(PieceNames, DoRebuildsOnlyFromAnExactSrcExtensionOfTheFileName)
{
    const struct {
        const char* path;
        ZsplitAction action;
    } rows[] = {
        {"/a/report.src", ZsplitAction::Rebuild},
        {"/a/report.chl", ZsplitAction::Split},
        {"/a/report.tar.src", ZsplitAction::Split},
        {"/a/report.SRC", ZsplitAction::Split},
        {"/a/my.src/report", ZsplitAction::None},
        {"/a/.src", ZsplitAction::None},
        {"/a/report.", ZsplitAction::None},
        {"", ZsplitAction::None},
    };
    // The extension is everything after the first dot of the file name, so report.tar.src has the
    // extension tar.src and is split; a name with nothing before or after its dot counts as having
    // no extension, and nothing is done.
    for (const auto& row : rows)
        EXPECT_EQ(actionFor(QString::fromUtf8(row.path)), row.action) << row.path;
}

TEST(PieceNames, TheMarkerSearchStartsHalfAMarkerBeforeTheMiddle)
{
    // 1-based C / 2 - 10, half to even, as a 0-based offset.
    const struct {
        qint64 chainLength;
        qint64 start;
    } rows[] = {{20, 0}, {21, 0}, {22, 0}, {23, 1}, {25, 1}, {26, 2}, {27, 3}, {2 * 1000 + 20, 999}};
    for (const auto& row : rows)
        EXPECT_EQ(markerSearchStart(row.chainLength), row.start) << row.chainLength;
}

} // namespace
} // namespace orvin::zsplit
