#pragma once

#include "cli/EngineCommand.h"

namespace orvin::cli {

// protect FILE...: each file into the Data folder (a protected file is restored instead).
class ProtectCommand final : public EngineCommand {
public:
    QString name() const override { return QStringLiteral("protect"); }
    QString usage() const override
    {
        return QStringLiteral("protect [--strong] ") + optionsUsage() + QStringLiteral(" FILE...");
    }

protected:
    bool allowsOut() const override { return false; }
    bool allowsStrong() const override { return true; }
    EngineRun runFile(AppContext& context, const QString& out) override;
};

} // namespace orvin::cli
