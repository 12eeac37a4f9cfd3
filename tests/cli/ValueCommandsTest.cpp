/*
 * Drives orvin-cli's value, usage and start-up handling in this process. set and get work on the
 * same key-value store the desktop program reads. A garbled store is set aside once and the
 * defaults are used. A value set on a fresh home survives later commands. Each wrong command line
 * exits with 2 and gives a one-line reason before the usage, while help and version print to
 * standard output with nothing on standard error.
 */
#include "app/AppIdentity.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "platform/KeyValueStore.h"
#include "support/CliRun.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using test::CliRun;

// Passes the arguments alone to runCli, leaving standard input at runCli's default; the tests
// below call both this and runCli for the same kind of run.
CliRun run(const QStringList& arguments)
{
    return test::runCli(arguments);
}
using test::runCli;

TEST(CliValues, SetThenGetReadsTheSameStoreAsTheDesktopProgram)
{
    test::TestContext t;
    // Commas, an equals sign, quotes and a non-ASCII letter must pass through the command line and
    // the store unchanged.
    const QString value = QStringLiteral("a=b, \"c\" é");
    EXPECT_EQ(
        runCli({QStringLiteral("--home"), t.home(), QStringLiteral("set"), QStringLiteral("PrsrvSep"), value})
            .code,
        0);
    // The value is read back through the test context's own store, the one the desktop program
    // would use.
    EXPECT_EQ(t.context.store.getAppValue(QStringLiteral("PrsrvSep")), value);

    // Written directly into the store, so get is checked against a value the command line did not
    // write.
    t.context.store.setAppValue(QStringLiteral("DefaultExt"), QStringLiteral("meo"));
    const test::CliRun got
        = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("get"), QStringLiteral("DefaultExt")});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, QStringLiteral("meo\n"));
    // A name never set prints just a newline.
    EXPECT_EQ(
        runCli({QStringLiteral("--home"), t.home(), QStringLiteral("get"), QStringLiteral("Never")}).out,
        QStringLiteral("\n"));
}

// A garbled store is kept aside and said so; the command then goes on with the values of a
// first start.
TEST(CliValues, AGarbledStoreIsKeptAsideAndToldAndTheDefaultsAreUsed)
{
    QTemporaryDir home;
    const QString config = home.path() + QStringLiteral("/Config");
    ASSERT_TRUE(QDir().mkpath(config));
    // Cut off inside a string, so the JSON cannot be parsed.
    const QByteArray garbled = "{\"values\": {\"DefaultLevel\": \"Lo";
    {
        QFile store(config + QStringLiteral("/store.json"));
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write(garbled);
    }
    const CliRun got
        = run({QStringLiteral("--home"), home.path(), QStringLiteral("get"), QStringLiteral("DefaultLevel")});
    EXPECT_EQ(got.code, 0);
    // The unreadable store is renamed with a store.json.corrupt- prefix and keeps its bytes, and
    // exactly one such file must exist.
    const QStringList kept = QDir(config).entryList({QStringLiteral("store.json.corrupt-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString keptAs = config + u'/' + kept.first();
    EXPECT_EQ(test::readAll(keptAs), garbled);
    // Once, on standard error, as every failure the window shows in its log and a box.
    EXPECT_EQ(got.out, QStringLiteral("High\n"));
    // The message names the kept file's full path and is the whole of standard error, ended by one
    // newline.
    EXPECT_EQ(got.err, text::storeSetAside(keptAs) + u'\n');

    const CliRun again
        = run({QStringLiteral("--home"), home.path(), QStringLiteral("get"), QStringLiteral("DefaultLevel")});
    // The second run finds no garbled store, so nothing more is set aside or said, and the default
    // still reads High.
    EXPECT_EQ(again.out, QStringLiteral("High\n")) << "said once";
    EXPECT_TRUE(again.err.isEmpty());
}

// Every command runs the start-up step first, so a value set on a new home is no first start
// for the next command to write the defaults over.
TEST(CliValues, AValueSetOnANewHomeOutlivesTheNextCommand)
{
    QTemporaryDir home;
    const QString dir = home.path();
    ASSERT_EQ(run({QStringLiteral("--home"), dir, QStringLiteral("set"), QStringLiteral("DefaultLevel"),
                      QStringLiteral("Med")})
                  .code,
        0);
    // The set alone created orvin.cfg and the Data folder, showing that the start-up step ran
    // before it.
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/Config/orvin.cfg")));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/Data")).isDir());
    qputenv("ORVIN_PASSWORD", "secret");
    // A protect of a missing file runs the start-up step again; its failure is not checked, only
    // that DefaultLevel still reads Med afterwards.
    run({QStringLiteral("--home"), dir, QStringLiteral("protect"), dir + QStringLiteral("/missing.bin")});
    EXPECT_EQ(run({QStringLiteral("--home"), dir, QStringLiteral("get"), QStringLiteral("DefaultLevel")}).out,
        QStringLiteral("Med\n"));
    // The desktop program's session mark is its own: no command marks a session.
    KeyValueStore(dir + QStringLiteral("/Config/store.json"))
        .setAppValue(names::SafeClose, QStringLiteral("1"));
    // A get and a failing rebuild each run the start-up step, and SafeClose, set to 1 just above,
    // must still read 1 after both.
    for (const QStringList& command : {QStringList{QStringLiteral("get"), QStringLiteral("SafeClose")},
             QStringList{QStringLiteral("rebuild"), dir + QStringLiteral("/none.src"),
                 QStringLiteral("--out"), dir + QStringLiteral("/none")}})
        run(QStringList{QStringLiteral("--home"), dir} + command);
    EXPECT_EQ(run({QStringLiteral("--home"), dir, QStringLiteral("get"), QStringLiteral("SafeClose")}).out,
        QStringLiteral("1\n"));
}

TEST(CliValues, UsageErrorsExitWithTwo)
{
    // No arguments, an unknown command, get without a name and set without a value must each be a
    // usage error.
    const QStringList cases[] = {{}, {QStringLiteral("frobnicate")}, {QStringLiteral("get")},
        {QStringLiteral("set"), QStringLiteral("OnlyName")}};
    for (const QStringList& arguments : cases) {
        const test::CliRun result = runCli(arguments);
        EXPECT_EQ(result.code, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("usage"))) << result.err.toStdString();
    }
}

TEST(CliUsage, HelpPrintsTheUsageOnStandardOutput)
{
    // Both the global --help and -h after a command print the full usage and exit with 0.
    for (const QStringList& arguments : {QStringList{QStringLiteral("--help")},
             QStringList{QStringLiteral("protect"), QStringLiteral("-h")}}) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.code, 0);
        EXPECT_TRUE(result.err.isEmpty());
        // The usage must name the password variable, the stdin option and every level.
        for (const char* named :
            {"usage:", "ORVIN_PASSWORD", "--password-stdin", "Low, Med, High, High+", "Uigh, Vigh"})
            EXPECT_TRUE(result.out.contains(QLatin1String(named))) << named;
    }
}

TEST(CliUsage, VersionPrintsTheProgramVersionAlone)
{
    const CliRun result = run({QStringLiteral("--version")});
    EXPECT_EQ(result.code, 0);
    // The output is exactly one line: the program name, a space and the version text.
    EXPECT_EQ(result.out, QStringLiteral("orvin-cli ") + identity::versionText() + u'\n');
    EXPECT_TRUE(result.err.isEmpty());
}

// Each usage error says in one line what was wrong, before the usage.
TEST(CliUsage, EachUsageErrorGivesItsReasonFirst)
{
    test::TestContext t;
    const QString a = t.writeFile(QStringLiteral("/a.bin"), "a");
    const QString b = t.writeFile(QStringLiteral("/b.bin"), "b");
    const struct {
        const char* name;
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {"unknown option", {QStringLiteral("protect"), QStringLiteral("--fast"), a},
            "orvin-cli: unknown option --fast"},
        {"unknown level", {QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Top"), a},
            "orvin-cli: unknown level \"Top\"; the levels are Low, Med, High, High+, Uigh, Vigh"},
        {"out with two files",
            {QStringLiteral("restore"), QStringLiteral("--out"), QStringLiteral("x"), a, b},
            "orvin-cli: --out names one file, so it takes one FILE"},
        {"unknown command", {QStringLiteral("frobnicate")}, "orvin-cli: unknown command frobnicate"},
        {"no command", {}, "orvin-cli: no command given"},
        {"get without a name", {QStringLiteral("get")}, "orvin-cli: get takes one NAME"},
        {"set without a value", {QStringLiteral("set"), QStringLiteral("UnlockWord")},
            "orvin-cli: set takes a NAME and a VALUE"},
        {"key-file level without a key file",
            {QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Uigh"), a},
            "orvin-cli: --level Uigh needs --key-file"},
        {"split without a file", {QStringLiteral("split"), QStringLiteral("--out"), a},
            "orvin-cli: no FILE given"},
        {"rebuild without a target", {QStringLiteral("rebuild"), QStringLiteral("a.src")},
            "orvin-cli: rebuild needs --out PATH"},
        {"find without a keyword", {QStringLiteral("find"), QStringLiteral("--exact")},
            "orvin-cli: no KEYWORD given"},
        {"memolog without its action", {QStringLiteral("memolog")},
            "orvin-cli: memolog takes protect or unprotect"},
        {"an option after the double dash is a file",
            {QStringLiteral("split"), QStringLiteral("--"), a, QStringLiteral("--out")},
            "orvin-cli: one FILE at a time, not 2"},
    };
    // In the last case everything after -- is a file name, so --out counts as a second FILE and
    // split refuses with the count 2.
    for (const auto& c : cases) {
        const CliRun result = run(QStringList{QStringLiteral("--home"), t.home()} + c.arguments);
        EXPECT_EQ(result.code, 2) << c.name;
        // Only the first line of standard error is compared with the reason, since the usage
        // follows it.
        EXPECT_EQ(result.err.section(QLatin1Char('\n'), 0, 0), QLatin1String(c.reason)) << c.name;
        EXPECT_TRUE(result.err.contains(QStringLiteral("usage"))) << c.name;
    }
}

TEST(CliUsage, LevelsInAnyCaseAndAMissingPasswordSaysWhereItGoes)
{
    test::TestContext t;
    const QString a = t.writeFile(QStringLiteral("/a.bin"), "a");
    qunsetenv("ORVIN_PASSWORD");
    // The level is written as hIGH+ and still accepted, because the command fails with 1 rather
    // than the usage code 2, and only for the missing password.
    const CliRun result = run({QStringLiteral("--home"), t.home(), QStringLiteral("protect"),
        QStringLiteral("--level"), QStringLiteral("hIGH+"), a});
    EXPECT_EQ(result.code, 1);
    // With no ORVIN_PASSWORD and no --password-stdin, the error names both ways a password can be
    // given.
    EXPECT_TRUE(result.err.contains(QStringLiteral("ORVIN_PASSWORD"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("--password-stdin")));
}

} // namespace
} // namespace orvin
