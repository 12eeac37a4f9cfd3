#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// memolog protect|unprotect: turns memolog.txt into memolog.pdb or back with the password,
// as the batch run does, without questions.
class MemoLogCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("memolog"); }
    QString usage() const override { return QStringLiteral("memolog protect|unprotect [--password-stdin]"); }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
