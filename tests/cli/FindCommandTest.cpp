#include "support/CliRun.h"
#include "support/QtPrinters.h"
#include "support/SearchTree.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using test::CliRun;

CliRun find(const QStringList& arguments)
{
    return test::runCli(QStringList{QStringLiteral("find")} + arguments);
}

TEST(CliFind, PrintsMatchesOnePerLineInWalkOrderAndTheCountApart)
{
    test::SearchTree tree;
    const QString root = QStringLiteral("--root");
    const CliRun exact = find({QStringLiteral("report.doc"), QStringLiteral("--exact"), root, tree.root()});
    EXPECT_EQ(exact.code, 0);
    EXPECT_EQ(exact.out,
        tree.paths({QStringLiteral("Report.DOC"), QStringLiteral("docs/deeper/REPORT.doc")})
                .join(QLatin1Char('\n'))
            + QLatin1Char('\n'));
    EXPECT_EQ(exact.err, QStringLiteral("Done. Found: 2 matches.\n"));

    const CliRun twoRoots = find({QStringLiteral("README"), QStringLiteral("--match-ext"), root, tree.root(),
        root, tree.root() + QStringLiteral("/docs")});
    EXPECT_EQ(twoRoots.out, tree.paths({QStringLiteral("README")}).join(QString()) + QLatin1Char('\n'));

    const CliRun none = find({QStringLiteral("nothing-like-this"), root, tree.root()});
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(none.err, QStringLiteral("Done. Found: 0 matches.\n"));

    // An empty keyword lists every file, hidden ones too, as find(1) would.
    test::writeFiles(tree.root(), {QStringLiteral(".hidden")});
    const CliRun everything = find({QString(), root, tree.root()});
    EXPECT_EQ(everything.code, 0);
    EXPECT_EQ(everything.err, QStringLiteral("Done. Found: 10 matches.\n"));
    EXPECT_TRUE(everything.out.split(QLatin1Char('\n')).contains(tree.root() + QStringLiteral("/.hidden")));

    const CliRun missing = find({QStringLiteral("x"), root, tree.root() + QStringLiteral("/missing")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.isEmpty());

    for (const QStringList& wrong : {QStringList{}, QStringList{QStringLiteral("a"), QStringLiteral("b")},
             QStringList{QStringLiteral("a"), QStringLiteral("--root")},
             QStringList{QStringLiteral("a"), QStringLiteral("--depth")}})
        EXPECT_EQ(find(wrong).code, 2) << wrong.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace orvin
