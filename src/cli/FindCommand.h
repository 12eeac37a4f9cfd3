#pragma once

#include "cli/Command.h"

namespace orvin::cli {

// find KEYWORD [--exact] [--match-ext] [--root DIR]... [--all] [--null]: prints the matching
// files, in walk order, as the search window finds them: each path as its bytes, ended by a line
// end or, with --null (-0), by a NUL for xargs -0. The count and every folder that could not be
// read go to standard error; a folder passed over makes the exit code 1. Without --root or
// --all it searches the volume of the current folder from its root.
class FindCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("find"); }
    QString usage() const override
    {
        return QStringLiteral("find KEYWORD [--exact] [--match-ext] [--root DIR]... [--all] [--null]");
    }
    int run(CliEnvironment& env, const QStringList& arguments) override;
};

} // namespace orvin::cli
