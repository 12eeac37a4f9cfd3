#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// watch FOLDER: the folder monitor without a window. Runs until SIGINT or SIGTERM (the file
// in hand is abandoned whole, its plain file kept); with --once it protects what the folder
// holds now and ends.
class WatchCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("watch"); }
    QString usage() const override
    {
        return QStringLiteral("watch FOLDER [--once] [--level L] [--key-file F] [--password-stdin]");
    }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
