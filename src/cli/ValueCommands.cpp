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
        return usageError(env, QStringLiteral("get takes one NAME"));
    CliSession session(env);
    env.output.line(session.context().store.getAppValue(arguments.first()));
    return kSuccess;
}

int SetCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    if (arguments.size() != 2)
        return usageError(env, QStringLiteral("set takes a NAME and a VALUE"));
    if (const auto problem = nameSettingProblemOf(arguments.at(0), arguments.at(1))) {
        env.output.message(QStringLiteral("Refused: ") + arguments.at(0)
            + QStringLiteral(" cannot be used in a file name: ") + *problem);
        return kFailed;
    }
    CliSession session(env);
    KeyValueStore& store = session.context().store;
    store.setAppValue(arguments.at(0), arguments.at(1));
    if (store.lastSaveFailed()) {
        env.output.message(QStringLiteral("Could not save the settings in ") + store.filePath());
        return kFailed;
    }
    return kSuccess;
}

} // namespace orvin::cli
