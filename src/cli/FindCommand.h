#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// find KEYWORD [--exact] [--match-ext] [--root DIR]... [--all]: prints the matching files one
// per line, in walk order, as the search window finds them; the count goes to standard error.
// Without --root or --all it searches the volume of the current folder from its root.
class FindCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("find"); }
    QString usage() const override
    {
        return QStringLiteral("find KEYWORD [--exact] [--match-ext] [--root DIR]... [--all]");
    }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
