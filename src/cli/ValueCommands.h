#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// get NAME: prints the stored value (empty when never written).
class GetCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("get"); }
    QString usage() const override { return QStringLiteral("get NAME"); }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

// set NAME VALUE: stores the value of a setting the program reads, once it passes that
// setting's rule; a value the settings file also holds is written there too.
class SetCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("set"); }
    QString usage() const override { return QStringLiteral("set NAME VALUE"); }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
