#pragma once

#include "cli/EngineCommand.h"

namespace orvin::cli {

// restore [--out PATH] FILE...: into the UData folder under the protected file's base name
// and the restored extension, or to PATH; an existing file is never replaced. ".aes" files
// given without a password or key file are restored with the share key.
class RestoreCommand final : public EngineCommand {
public:
    QString name() const override { return QStringLiteral("restore"); }
    QString usage() const override
    {
        return QStringLiteral("restore ") + optionsUsage() + QStringLiteral(" [--out PATH] FILE...");
    }

protected:
    bool allowsOut() const override { return true; }
    bool usesShareKeyByExtension() const override { return true; }
    EngineRun runFile(AppContext& context, const QString& out) override;
};

} // namespace orvin::cli
