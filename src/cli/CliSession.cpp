#include "cli/CliSession.h"

#include "app/Startup.h"

namespace orvin::cli {

CliSession::CliSession(CliEnvironment& env)
    : port_(env.output)
    , context_(ProgramFolders::locate(env.home), port_, clock_)
{
    // Before any value is read or written: otherwise the next command would take this home
    // for a first start and write the defaults over what this one set.
    prepareCommandLineStart(context_);
}

} // namespace orvin::cli
