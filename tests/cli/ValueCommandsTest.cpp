#include "support/CliRun.h"
#include "support/TestContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using test::runCli;

TEST(CliValues, SetThenGetReadsTheSameStoreAsTheDesktopProgram)
{
    test::TestContext t;
    const QString value = QStringLiteral("a=b, \"c\" é");
    EXPECT_EQ(
        runCli({QStringLiteral("--home"), t.home(), QStringLiteral("set"), QStringLiteral("PrsrvSep"), value})
            .code,
        0);
    EXPECT_EQ(t.context.store.getAppValue(QStringLiteral("PrsrvSep")), value);

    t.context.store.setAppValue(QStringLiteral("DefaultExt"), QStringLiteral("meo"));
    const test::CliRun got
        = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("get"), QStringLiteral("DefaultExt")});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, QStringLiteral("meo\n"));
    EXPECT_EQ(
        runCli({QStringLiteral("--home"), t.home(), QStringLiteral("get"), QStringLiteral("Never")}).out,
        QStringLiteral("\n"));
}

TEST(CliValues, UsageErrorsExitWithTwo)
{
    const QStringList cases[] = {{}, {QStringLiteral("frobnicate")}, {QStringLiteral("get")},
        {QStringLiteral("set"), QStringLiteral("OnlyName")}};
    for (const QStringList& arguments : cases) {
        const test::CliRun result = runCli(arguments);
        EXPECT_EQ(result.code, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("usage"))) << result.err.toStdString();
    }
}

} // namespace
} // namespace orvin
