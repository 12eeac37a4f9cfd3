#include "cli/ValueCommands.h"

#include "app/NameSettings.h"
#include "app/StoreNames.h"
#include "cli/CliSession.h"

namespace orvin::cli {
namespace {

// The stored values that become part of a protected file's name are checked before they are set.
std::optional<QString> nameSettingProblemOf(const QString& name, const QString& value)
{
    if (name == names::DefaultExt)
        return nameSettingProblem(NameSetting::Extension, value);
    if (name == names::PrsrvSep)
        return nameSettingProblem(NameSetting::Separator, value);
    return std::nullopt;
}

} // namespace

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
    if (const auto problem = nameSettingProblemOf(arguments.at(0), arguments.at(1))) {
        env.err << "Refused: " << arguments.at(0) << " cannot be used in a file name: " << *problem
                << Qt::endl;
        return kFailed;
    }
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
