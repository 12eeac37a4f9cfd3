#include "cli/CliSession.h"

#include <QCoreApplication>
#include <QDir>

namespace orvin::cli {
namespace {

ProgramFolders foldersFor(const QString& home)
{
    if (home.isEmpty())
        return ProgramFolders::locate();
    return {QDir(home).absolutePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/assets")};
}

} // namespace

CliSession::CliSession(CliEnvironment& env)
    : port_(env.out, env.err)
    , context_(foldersFor(env.home), port_, clock_)
{
}

} // namespace orvin::cli
