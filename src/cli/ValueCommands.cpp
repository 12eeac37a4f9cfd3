#include "cli/ValueCommands.h"

#include "app/SettingRules.h"
#include "app/SettingsFileFromStore.h"
#include "cli/CliSession.h"

namespace orvin::cli {
namespace {

// A NAME or VALUE may start with "-": these commands take no options, and a leading "--" is
// only passed over.
QStringList operandsOf(QStringList arguments)
{
    if (arguments.value(0) == QLatin1String("--"))
        arguments.removeFirst();
    return arguments;
}

// The one-line reason a name is refused, naming the setting meant when only the letter case
// was wrong.
QString unknownName(const QString& name)
{
    QString line
        = QStringLiteral("Refused: ") + name + QStringLiteral(": the program reads no setting of that name");
    for (const QString& known : readSettingNames()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            line += QStringLiteral("; did you mean ") + known + QStringLiteral("?");
    }
    return line;
}

} // namespace

int GetCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const QStringList operands = operandsOf(arguments);
    if (operands.size() != 1)
        return usageError(env, QStringLiteral("get takes one NAME"));
    CliSession session(env);
    env.output.line(session.context().store.getAppValue(operands.first()));
    return kSuccess;
}

int SetCommand::run(CliEnvironment& env, const QStringList& arguments)
{
    const QStringList operands = operandsOf(arguments);
    if (operands.size() != 2)
        return usageError(env, QStringLiteral("set takes a NAME and a VALUE"));
    const QString& name = operands.at(0);
    const auto check = checkSetting(name, operands.at(1));
    if (!check) {
        env.output.message(unknownName(name));
        return kFailed;
    }
    if (!check->problem.isEmpty()) {
        env.output.message(QStringLiteral("Refused: ") + name + QStringLiteral(" \"") + operands.at(1)
            + QStringLiteral("\": ") + check->problem);
        return kFailed;
    }
    CliSession session(env);
    AppContext& context = session.context();
    KeyValueStore& store = context.store;
    store.setAppValue(name, check->value);
    if (store.lastSaveFailed()) {
        env.output.message(QStringLiteral("Could not save the settings in ") + store.filePath());
        return kFailed;
    }
    // The settings file's value wins over the store's at start: both are written, so the value
    // set is the one in force.
    if (!check->settingsFileKey.isEmpty()) {
        const QString path = context.settingsFilePath();
        if (!rewriteSettingsFileKey(path, store, check->settingsFileKey, check->value)) {
            env.output.message(QStringLiteral("Could not save the settings file ") + path);
            return kFailed;
        }
        env.output.statusLine(QStringLiteral("Also written to ") + path + QStringLiteral(" as ")
            + check->settingsFileKey + u'=' + check->value);
    }
    return kSuccess;
}

} // namespace orvin::cli
