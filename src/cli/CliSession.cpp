#include "cli/CliSession.h"

#include "app/Startup.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>

namespace orvin::cli {
namespace {

ProgramFolders foldersFor(const QString& home)
{
    if (home.isEmpty())
        return ProgramFolders::locate();
    return {platform::absolutePath(home), QCoreApplication::applicationDirPath() + QStringLiteral("/assets")};
}

} // namespace

CliSession::CliSession(CliEnvironment& env)
    : port_(env.output)
    , context_(foldersFor(env.home), port_, clock_)
{
    // Before any value is read or written: otherwise the next command would take this home
    // for a first start and write the defaults over what this one set.
    prepareCommandLineStart(context_);
}

} // namespace orvin::cli
