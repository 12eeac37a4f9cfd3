/*
 * Checks that the .aes file type gets registered with the desktop. registerFileIcon installs the
 * MIME package and the file and program icons, and registerOpenCommand writes the desktop entry
 * with its Exec line. Each one records "True" or "False" in the store under RegIcon or RegContext.
 * The fixture points a FileTypeTarget at a data folder inside the test context's home, so every
 * file lands there. A derived fixture adds system-like data folders holding an installed entry, to
 * check that the personal entry is then withheld or removed and that switching off writes a
 * removed association instead.
 */
#include "app/FileTypeRegistration.h"
#include "app/StoreNames.h"

#include "support/RowNames.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace orvin {
namespace {

using orvin::test::PrintTo;

class FileTypeRegistrationTest : public ::testing::Test {
protected:
    FileTypeRegistrationTest()
    {
        // Every personal path the target derives (package, icons, desktop entry, globs2) sits
        // below this folder, so each check reads files under the test home.
        target.dataHome = t.home() + QStringLiteral("/share");
        // The executable need not exist: it is only written, quoted, into the entry's Exec line.
        target.executable = QStringLiteral("/opt/orvin/bin/orvin");
        // Both icon sources come from the test assets; after registering, the checks look for
        // files at fileIconPath and programIconPath.
        target.fileIcon = test::assetRoot() + QStringLiteral("/icons/application-aes.svg");
        target.programIcon = test::assetRoot() + QStringLiteral("/icons/orvin.svg");
    }

    // Reads what registration recorded; the expectations use the strings "True" and "False", not 1
    // and 0.
    QString store(const QString& name) { return t.context.store.getAppValue(name); }

    test::TestContext t;
    FileTypeTarget target;
};

TEST_F(FileTypeRegistrationTest, TheProgramIdIsTheExecutableNameAndMajorVersion)
{
    // The id joins the executable's file name "orvin" with major version 2, giving "orvin.2"; the
    // personal entry is later named orvin.2.desktop.
    EXPECT_EQ(target.programId(), QStringLiteral("orvin.2"));
}

TEST_F(FileTypeRegistrationTest, RegisteringInstallsThePackageEntryAndIconsAndRecordsIt)
{
    // A third argument of 1 switches a half on; the next test shows that 2 and 0 both switch it
    // off.
    registerFileIcon(target, t.context.store, 1);
    registerOpenCommand(target, t.context.store, 1);

    EXPECT_EQ(test::readAll(target.mimePackagePath()), mimePackageText());
    EXPECT_TRUE(QFile::exists(target.fileIconPath()));
    EXPECT_TRUE(QFile::exists(target.programIconPath()));
    const QByteArray entry = test::readAll(target.desktopEntryPath());
    EXPECT_TRUE(entry.contains("Exec=\"/opt/orvin/bin/orvin\" %f\n"));
    EXPECT_TRUE(entry.contains("MimeType=application/aes;\n"));
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("True"));
    EXPECT_EQ(store(names::RegContext), QStringLiteral("True"));

    // globs2 only appears when update-mime-database is on PATH and has rebuilt the cache, so this
    // check runs only where that tool exists.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        const QByteArray globs = test::readAll(target.dataHome + QStringLiteral("/mime/globs2"));
        EXPECT_TRUE(globs.contains("application/aes:*.aes")) << globs.toStdString();
    }
}

TEST_F(FileTypeRegistrationTest, EachHalfUnregistersOnAnythingButOne)
{
    registerFileIcon(target, t.context.store, 1);
    registerOpenCommand(target, t.context.store, 1);

    // A 2 counts as off: the icon half removes its package and icon but leaves the open-command
    // half's desktop entry alone.
    registerFileIcon(target, t.context.store, 2);
    EXPECT_FALSE(QFile::exists(target.mimePackagePath()));
    EXPECT_FALSE(QFile::exists(target.fileIconPath()));
    EXPECT_TRUE(QFile::exists(target.desktopEntryPath()));
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("False"));

    registerOpenCommand(target, t.context.store, 0);
    EXPECT_FALSE(QFile::exists(target.desktopEntryPath()));
    EXPECT_EQ(store(names::RegContext), QStringLiteral("False"));
}

TEST_F(FileTypeRegistrationTest, UnregisteringWhatWasNeverRegisteredStillRecordsIt)
{
    // Even when nothing is there to remove, each half still stores "False", so the store always
    // follows the last choice.
    registerFileIcon(target, t.context.store, 0);
    registerOpenCommand(target, t.context.store, 0);
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("False"));
    EXPECT_EQ(store(names::RegContext), QStringLiteral("False"));
}

// An installed program brings its own entry and types (under the system's data folders, or the
// person's own after "cmake --install --prefix ~/.local"): the person's folder gets no second
// entry, and what a run before the installation put there goes.
class InstalledProgramRegistration : public FileTypeRegistrationTest {
protected:
    InstalledProgramRegistration()
    {
        // configHome holds the mimeapps list that switching off writes into.
        target.configHome = t.home() + QStringLiteral("/config");
        // Both system-like data folders sit inside the test home, so install() can write there
        // through t.writeFile.
        target.dataDirs
            = {t.home() + QStringLiteral("/usr/local/share"), t.home() + QStringLiteral("/usr/share")};
    }

    void install(const QString& dataFolder)
    {
        // writeFile takes a path relative to the home, so the home prefix is cut off; for a home
        // "/tmp/h" and "/tmp/h/usr/share" this leaves
        // "/usr/share/applications/org.lumox.Orvin.desktop".
        t.writeFile(dataFolder.mid(t.home().size()) + QStringLiteral("/applications/org.lumox.Orvin.desktop"),
            "[Desktop Entry]\nType=Application\nName=Orvin\nExec=orvin %F\n"
            "MimeType=application/aes;\n");
        t.writeFile(dataFolder.mid(t.home().size()) + QStringLiteral("/mime/packages/org.lumox.Orvin.xml"),
            mimePackageText());
    }

    QStringList personalEntries() const
    {
        return QDir(target.dataHome + QStringLiteral("/applications"))
            .entryList({QStringLiteral("*.desktop")});
    }

    // Removed associations land in the list at mimeAppsListPath, under configHome.
    QByteArray removedAssociations() const { return test::readAll(target.mimeAppsListPath()); }
};

TEST_F(InstalledProgramRegistration, OnWritesNothingAndRemovesWhatAnEarlierRunWrote)
{
    registerFileIcon(target, t.context.store, 1);
    registerOpenCommand(target, t.context.store, 1);
    // With nothing installed yet, the first run writes only its own personal entry.
    ASSERT_EQ(personalEntries(), QStringList{QStringLiteral("orvin.2.desktop")});
    // Installing afterwards mimics a later installation; installedDesktopEntry must find the entry
    // in that data folder.
    install(target.dataDirs.last());
    EXPECT_EQ(target.installedDesktopEntry(),
        target.dataDirs.last() + QStringLiteral("/applications/org.lumox.Orvin.desktop"));

    // Running again after the installation clears every personal file that the earlier run wrote.
    // It still records "True", because the installed entry now gives the registration.
    registerFileIcon(target, t.context.store, 1);
    registerOpenCommand(target, t.context.store, 1);
    EXPECT_EQ(personalEntries(), QStringList());
    for (const QString& path : {target.mimePackagePath(), target.fileIconPath(), target.programIconPath()})
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFile::exists(target.mimeAppsListPath()));
    EXPECT_EQ(store(names::RegIcon), QStringLiteral("True"));
    EXPECT_EQ(store(names::RegContext), QStringLiteral("True"));
}

TEST_F(InstalledProgramRegistration, OffRemovesTheInstalledEntrysAssociationForThePersonAlone)
{
    install(target.dataDirs.first());
    // The installed entry in a system folder is left alone; switching off instead adds the program
    // to the person's removed associations.
    registerOpenCommand(target, t.context.store, 0);
    EXPECT_EQ(personalEntries(), QStringList());
    EXPECT_EQ(removedAssociations(),
        QByteArray("[Removed Associations]\napplication/aes=org.lumox.Orvin.desktop;\n"));
    EXPECT_EQ(store(names::RegContext), QStringLiteral("False"));

    // Switching back on takes the id out again, leaving only the empty group header, and the
    // installed entry is still there.
    registerOpenCommand(target, t.context.store, 1);
    EXPECT_EQ(removedAssociations(), QByteArray("[Removed Associations]\n"));
    EXPECT_TRUE(QFile::exists(target.installedDesktopEntry()));
}

TEST_F(InstalledProgramRegistration, AnInstallationInThePersonsOwnDataFolderIsKept)
{
    // When the installation is in dataHome itself, its entry and package belong to it: no orvin.2
    // entry is added, and an icon already at fileIconPath survives.
    install(target.dataHome);
    const QString fileIcon = t.writeFile(target.fileIconPath().mid(t.home().size()), "<svg/>");
    registerFileIcon(target, t.context.store, 1);
    registerOpenCommand(target, t.context.store, 1);
    EXPECT_EQ(personalEntries(), QStringList{QStringLiteral("org.lumox.Orvin.desktop")});
    EXPECT_TRUE(QFile::exists(target.installedMimePackage()));
    EXPECT_TRUE(QFile::exists(fileIcon));
}

struct ExecCase {
    const char* name;
    const char* path;
    // Holds C++ escapes; in the Backslash row one backslash in the path becomes four as written,
    // because quoting doubles it and the entry's string escaping doubles it again.
    const char* value; // as written after "Exec="
};

class ExecQuoting : public ::testing::TestWithParam<ExecCase> { };

TEST_P(ExecQuoting, ThePathStaysOneArgument)
{
    const ExecCase& c = GetParam();
    EXPECT_EQ(desktopExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.value));
}

// Rows show the quoting rules: the whole path goes in double quotes; a quote, dollar, backquote or
// backslash gets an escaping backslash that is itself written doubled; and "%" is doubled so it
// can't read as a field code.
INSTANTIATE_TEST_SUITE_P(Paths, ExecQuoting,
    ::testing::Values(ExecCase{"Plain", "/opt/orvin", "\"/opt/orvin\""},
        ExecCase{"Blank", "/home/a b/orvin", "\"/home/a b/orvin\""},
        ExecCase{"Quote", "/x/\"q\"/orvin", "\"/x/\\\\\"q\\\\\"/orvin\""},
        ExecCase{"DollarAndBacktick", "/x/$HOME`id`", "\"/x/\\\\$HOME\\\\`id\\\\`\""},
        ExecCase{"Backslash", "/x/a\\b", "\"/x/a\\\\\\\\b\""},
        ExecCase{"FieldCode", "/x/100%f", "\"/x/100%%f\""}),
    ::testing::PrintToStringParamName());

TEST_F(FileTypeRegistrationTest, TheDesktopEntryValidatesWithAnAwkwardPath)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // The path holds an apostrophe, quotes, a dollar, a backslash, blanks and a percent, so every
    // quoting rule is exercised at once.
    target.executable = QStringLiteral("/home/o'neil/my \"apps\"/$bin/or\\vin 100%");
    registerOpenCommand(target, t.context.store, 1);
    QProcess process;
    process.start(validator, {target.desktopEntryPath()});
    // The 20-second limit turns a hung validator into a failure instead of a stuck run.
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
}

} // namespace
} // namespace orvin
