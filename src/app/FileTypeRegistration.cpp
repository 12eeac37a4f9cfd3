#include "app/FileTypeRegistration.h"

#include "app/AppIdentity.h"
#include "app/MimeAppsList.h"
#include "app/StoreNames.h"
#include "platform/AtomicFile.h"
#include "platform/KeyValueStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvin {
namespace {

// Twenty seconds for a refresh tool; one that runs longer is killed, and its outcome is never
// checked.
constexpr int kToolTimeoutMs = 20000;

void refresh(const QString& tool, const QString& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    // A tool missing from PATH, or a folder not yet created, skips the refresh silently.
    if (program.isEmpty() || !QFileInfo::exists(folder))
        return;
    QProcess process;
    process.start(program, {folder});
    if (!process.waitForFinished(kToolTimeoutMs))
        process.kill();
}

bool install(const QString& path, const QByteArray& content)
{
    // Creates the parent folders, then writes; false when either step fails.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && saveFileAtomically(path, content);
}

bool copyFile(const QString& source, const QString& target)
{
    QFile file(source);
    // An unreadable source writes nothing and gives false.
    return file.open(QIODevice::ReadOnly) && install(target, file.readAll());
}

QString flag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString environmentFolder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An empty variable counts as unset, as the XDG rules treat it.
    return value.isEmpty() ? fallback : value;
}

QString findInstalled(const FileTypeTarget& target, const QString& relative)
{
    // The person's data folder is searched before the system folders, and the first existing file
    // wins; an empty folder is skipped so the relative part is never tried as an absolute path.
    for (const QString& folder : QStringList{target.dataHome} + target.dataDirs) {
        const QString path = folder + relative;
        if (!folder.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// What the person's data folder held for the program before it was installed.
bool removeOwnEntry(const FileTypeTarget& target)
{
    // Both removals run as separate statements, so that || cannot skip removing the icon.
    const bool entry = QFile::remove(target.desktopEntryPath());
    const bool icon = QFile::remove(target.programIconPath());
    return entry || icon;
}

} // namespace

FileTypeTarget FileTypeTarget::forRunningProgram(const QString& iconFolder)
{
    const QString home = QDir::homePath();
    // XDG_DATA_DIRS is a colon-separated list; empty pieces are dropped.
    return {environmentFolder("XDG_DATA_HOME", home + QStringLiteral("/.local/share")),
        environmentFolder("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
            .split(QLatin1Char(':'), Qt::SkipEmptyParts),
        environmentFolder("XDG_CONFIG_HOME", home + QStringLiteral("/.config")),
        QCoreApplication::applicationFilePath(), iconFolder + QStringLiteral("/application-aes.svg"),
        iconFolder + QStringLiteral("/orvin.svg")};
}

QString FileTypeTarget::programId() const
{
    // "/usr/bin/orvin" at version "2.1.0" gives "orvin.2"; completeBaseName drops only the last
    // suffix.
    return QFileInfo(executable).completeBaseName() + QLatin1Char('.')
        + identity::versionText().section(QLatin1Char('.'), 0, 0);
}

QString FileTypeTarget::mimePackagePath() const
{
    return dataHome + QStringLiteral("/mime/packages/") + programId() + QStringLiteral(".xml");
}

QString FileTypeTarget::fileIconPath() const
{
    return dataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes/application-aes.svg");
}

QString FileTypeTarget::desktopEntryPath() const
{
    return dataHome + QStringLiteral("/applications/") + programId() + QStringLiteral(".desktop");
}

QString FileTypeTarget::programIconPath() const
{
    return dataHome + QStringLiteral("/icons/hicolor/scalable/apps/") + programId() + QStringLiteral(".svg");
}

QString FileTypeTarget::mimeAppsListPath() const
{
    return configHome + QStringLiteral("/mimeapps.list");
}

QString FileTypeTarget::installedDesktopEntry() const
{
    return findInstalled(
        *this, QStringLiteral("/applications/") + identity::desktopId() + QStringLiteral(".desktop"));
}

QString FileTypeTarget::installedMimePackage() const
{
    return findInstalled(
        *this, QStringLiteral("/mime/packages/") + identity::desktopId() + QStringLiteral(".xml"));
}

QString desktopExecArgument(const QString& path)
{
    QString quoted;
    for (const QChar ch : path) {
        // These four characters keep a special meaning inside a double-quoted Exec argument, so
        // each gets a backslash.
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    // A doubled percent sign is not a field code: "/a%b" becomes "/a%%b" inside the quotes.
    quoted = QLatin1Char('"') + quoted.replace(QLatin1Char('%'), QStringLiteral("%%")) + QLatin1Char('"');
    // The Exec value is itself a string value, whose escapes are undone before the quoting.
    QString value;
    // Second level of escaping: for a path a$b, the first pass gives "a\$b" and this pass doubles
    // the backslash to "a\\$b". Line breaks and tabs become escapes so the entry stays on one
    // line.
    for (const QChar ch : quoted) {
        if (ch == u'\\')
            value += QStringLiteral("\\\\");
        else if (ch == u'\n')
            value += QStringLiteral("\\n");
        else if (ch == u'\t')
            value += QStringLiteral("\\t");
        else if (ch == u'\r')
            value += QStringLiteral("\\r");
        else
            value += ch;
    }
    return value;
}

QByteArray mimePackageText()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"application/aes\">\n"
                             "    <comment>Brindle File</comment>\n"
                             "    <glob pattern=\"*.aes\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n");
}

QByteArray desktopEntryText(const FileTypeTarget& target)
{
    // %f passes one file to the program; Icon names programId, the same name programIconPath gives
    // the copied icon, and NoDisplay keeps the entry out of menus.
    const QString text
        = QStringLiteral("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=%1\n"
                         "GenericName=Open With Brindle\n"
                         "Comment=Brindle File\n"
                         "Exec=%2 %f\n"
                         "Icon=%3\n"
                         "Terminal=false\n"
                         "NoDisplay=true\n"
                         "MimeType=application/aes;\n")
              .arg(identity::kMainCaption, desktopExecArgument(target.executable), target.programId());
    return text.toUtf8();
}

void registerFileIcon(const FileTypeTarget& target, KeyValueStore& store, int on)
{
    const QString mimeFolder = target.dataHome + QStringLiteral("/mime");
    const QString installed = target.installedMimePackage();
    // An installed package supplies the type, so only the setting is recorded and the person's own
    // copies are removed.
    if (!installed.isEmpty()) {
        store.setAppValue(names::RegIcon, flag(on == 1));
        // An installation into the person's own data folder put the file icon where an earlier
        // run would have: it stays.
        const bool ownInstallation = installed.startsWith(target.dataHome + QLatin1Char('/'));
        // A package installed into dataHome may own the icon at this very path, so the icon is
        // removed only when the package lies elsewhere.
        const bool icon = !ownInstallation && QFile::remove(target.fileIconPath());
        // The database is refreshed only when a file was actually removed.
        if (QFile::remove(target.mimePackagePath()) || icon)
            refresh(QStringLiteral("update-mime-database"), mimeFolder);
        return;
    }
    // Only exactly 1 registers; the write results are not checked, and the store records true
    // either way.
    if (on == 1) {
        install(target.mimePackagePath(), mimePackageText());
        copyFile(target.fileIcon, target.fileIconPath());
        refresh(QStringLiteral("update-mime-database"), mimeFolder);
        store.setAppValue(names::RegIcon, flag(true));
        return;
    }
    // Any other value unregisters: both files are removed and the database refreshed, whether or
    // not they existed.
    store.setAppValue(names::RegIcon, flag(false));
    QFile::remove(target.fileIconPath());
    QFile::remove(target.mimePackagePath());
    refresh(QStringLiteral("update-mime-database"), mimeFolder);
}

void registerOpenCommand(const FileTypeTarget& target, KeyValueStore& store, int on)
{
    const QString applications = target.dataHome + QStringLiteral("/applications");
    if (!target.installedDesktopEntry().isEmpty()) {
        // The program's own entry and icon are removed, with a refresh only when one of them
        // existed.
        if (removeOwnEntry(target))
            refresh(QStringLiteral("update-desktop-database"), applications);
        // Passes on != 1, so turning off asks for the installed entry to be listed as a removed
        // association and turning on asks for it not to be.
        setRemovedAssociation(target.mimeAppsListPath(), kShareMimeType,
            identity::desktopId() + QStringLiteral(".desktop"), on != 1);
        store.setAppValue(names::RegContext, flag(on == 1));
        return;
    }
    if (on == 1) {
        // Without an installed entry, turning on copies the program icon and writes the program's
        // own desktop entry.
        copyFile(target.programIcon, target.programIconPath());
        install(target.desktopEntryPath(), desktopEntryText(target));
        refresh(QStringLiteral("update-desktop-database"), applications);
        store.setAppValue(names::RegContext, flag(true));
        return;
    }
    // Turning off removes the entry and icon the program itself wrote, then refreshes.
    QFile::remove(target.desktopEntryPath());
    QFile::remove(target.programIconPath());
    refresh(QStringLiteral("update-desktop-database"), applications);
    store.setAppValue(names::RegContext, flag(false));
}

} // namespace orvin
