#include "app/PrintableText.h"
#include "platform/NativeName.h"
#include "support/CliRun.h"
#include "support/OddNames.h"
#include "support/RowNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace orvin::test {
namespace {

// orvin-cli in this process, given its words as main() gives them: each argument's bytes held
// as they are, whether UTF-8 or not.
class OddNamesCli : public ::testing::TestWithParam<OddName> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = bytesOf(dir.path());
        ASSERT_EQ(::mkdir(folder("in").constData(), 0700), 0);
        ASSERT_EQ(::mkdir(folder("out").constData(), 0700), 0);
        ASSERT_EQ(::mkdir(folder("watch").constData(), 0700), 0);
    }
    void TearDown() override
    {
        // QTemporaryDir cannot remove a name whose bytes are not UTF-8.
        const QByteArray remove = "rm -rf -- '" + root + "'";
        EXPECT_EQ(std::system(remove.constData()), 0);
    }

    QByteArray folder(const QByteArray& name) const { return root + '/' + name; }
    QByteArray home() const { return root + "/home"; }
    static QString arg(const QByteArray& bytes) { return platform::nameFromNative(bytes); }

    CliRun run(const QList<QByteArray>& words, const QByteArray& input = "pw\n") const
    {
        QStringList arguments{QStringLiteral("--home"), arg(home())};
        for (const QByteArray& word : words)
            arguments << arg(word);
        return runCli(arguments, input);
    }
    // The one file a command put in a folder of the program's.
    QByteArray onlyFileIn(const QByteArray& programFolder) const
    {
        QList<QByteArray> names;
        for (const QByteArray& name : rawNamesIn(home() + '/' + programFolder)) {
            struct stat info { };
            if (::stat(QByteArray(home() + '/' + programFolder + '/' + name).constData(), &info) == 0
                && S_ISREG(info.st_mode))
                names << name;
        }
        return names.size() == 1 ? home() + '/' + programFolder + '/' + names.first() : QByteArray();
    }

    QTemporaryDir dir;
    QByteArray root;
};

TEST_P(OddNamesCli, AreProtectedRestoredSplitAndRebuiltByTheirBytes)
{
    const QByteArray name = GetParam().bytes;
    const QByteArray source = folder("in/") + name;
    const QByteArray content = "the content of " + name;
    writeRawFile(source, content);

    // At a level: the protected file restores to the same bytes.
    const CliRun level = run({"protect", "--level", "Low", "--password-stdin", source});
    ASSERT_EQ(level.code, 0) << level.err.toStdString();
    EXPECT_TRUE(level.out.contains(printableText(arg(source)))) << level.out.toStdString();
    const QByteArray levelFile = onlyFileIn("Data");
    ASSERT_FALSE(levelFile.isEmpty());
    const QByteArray back = folder("out/") + name + ".back";
    const CliRun levelBack = run({"restore", "--level", "Low", "--password-stdin", "--out", back, levelFile});
    ASSERT_EQ(levelBack.code, 0) << levelBack.err.toStdString();
    EXPECT_EQ(readRawFile(back), content);
    ASSERT_EQ(::unlink(levelFile.constData()), 0);

    // Strong protection keeps the whole name: it comes back byte for byte.
    const CliRun strong = run({"protect", "--strong", "--password-stdin", source});
    ASSERT_EQ(strong.code, 0) << strong.err.toStdString();
    const QByteArray strongFile = onlyFileIn("Data");
    ASSERT_FALSE(strongFile.isEmpty());
    const CliRun strongBack = run({"restore", "--password-stdin", strongFile});
    ASSERT_EQ(strongBack.code, 0) << strongBack.err.toStdString();
    // A stored name holding a control character gives way to the protected file's own name.
    const QByteArray restoredName = name.contains('\n')
        ? strongFile.mid(strongFile.lastIndexOf('/') + 1).chopped(qsizetype(sizeof ".orv") - 1)
        : name;
    EXPECT_EQ(rawNamesIn(home() + "/UData"), QList<QByteArray>{restoredName});
    EXPECT_EQ(readRawFile(home() + "/UData/" + restoredName), content);

    // Split into two pieces named after the file, and rebuilt from them.
    const CliRun split = run({"split", source});
    ASSERT_EQ(split.code, 0) << split.err.toStdString();
    const QByteArray base = name.left(name.lastIndexOf('.'));
    const QByteArray piece = folder("in/") + base + ".src";
    EXPECT_TRUE(rawExists(folder("in/") + base + ".chl"));
    const QByteArray rebuilt = folder("out/") + name + ".rebuilt";
    const CliRun rebuild = run({"rebuild", piece, "--out", rebuilt});
    ASSERT_EQ(rebuild.code, 0) << rebuild.err.toStdString();
    EXPECT_EQ(readRawFile(rebuilt), content);
}

TEST_P(OddNamesCli, AreTakenByAWatchedFolder)
{
    const QByteArray name = GetParam().bytes;
    const QByteArray source = folder("watch/") + name;
    writeRawFile(source, "watched content");
    qputenv("ORVIN_PASSWORD", "pw");
    const CliRun watch = run({"watch", folder("watch"), "--once", "--level", "Low"}, {});
    qunsetenv("ORVIN_PASSWORD");
    ASSERT_EQ(watch.code, 0) << watch.err.toStdString();
    EXPECT_FALSE(rawExists(source)) << "taken, and the plain file deleted";
    const QByteArray protectedFile = onlyFileIn("Data");
    ASSERT_FALSE(protectedFile.isEmpty());
    const QByteArray back = folder("out/back");
    const CliRun restore
        = run({"restore", "--level", "Low", "--password-stdin", "--out", back, protectedFile});
    ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
    EXPECT_EQ(readRawFile(back), "watched content");
}

// A name that cannot be read is told with its odd bytes as \xNN and each control character
// escaped, on one line of standard error.
TEST_P(OddNamesCli, AreShownEscapedInMessages)
{
    const QByteArray missing = folder("in/") + GetParam().bytes;
    const CliRun got = run({"protect", "--level", "Low", "--password-stdin", missing});
    EXPECT_EQ(got.code, 1);
    EXPECT_TRUE(got.err.contains(printableText(arg(missing)))) << got.err.toStdString();
    EXPECT_EQ(got.err.count(printableText(arg(missing))), got.err.count(u'\n')) << "one line each";
    EXPECT_FALSE(platform::holdsEscapedBytes(got.err));
    EXPECT_FALSE(got.err.contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_FALSE(got.err.contains(u'\r'));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddNamesCli, ::testing::ValuesIn(oddFileNames()), ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin::test
