#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// rebuild PIECE.src --out PATH: rebuilds the file from the source piece and the chain piece
// beside it into PATH, as it is given; a taken name is never replaced.
class RebuildCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("rebuild"); }
    QString usage() const override { return QStringLiteral("rebuild PIECE.src --out PATH"); }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
