#include "cli/ValueCommands.h"

#include "cli/CliSession.h"

namespace orvin::cli {

int GetCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    if (arguments.size() != 1)
        return kUsage;
    CliSession session(env);
    env.out << session.context().store.getAppValue(arguments.first()) << Qt::endl;
    return kSuccess;
}

int SetCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    if (arguments.size() != 2)
        return kUsage;
    CliSession session(env);
    KeyValueStore& store = session.context().store;
    store.setAppValue(arguments.at(0), arguments.at(1));
    if (store.lastSaveFailed()) {
        env.err << "Could not save the settings in " << store.filePath() << Qt::endl;
        return kFailed;
    }
    return kSuccess;
}

} // namespace orvin::cli
