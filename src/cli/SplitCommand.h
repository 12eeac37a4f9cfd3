#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// split FILE [--out NAME]: writes FILE's chain piece and source piece, named from NAME (FILE
// itself by default) as the Z Split window names them; a taken name is never replaced.
class SplitCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("split"); }
    QString usage() const override { return QStringLiteral("split FILE [--out NAME]"); }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
