#pragma once

#include "cli/Command.h"
#include "dispatch/Protection.h"

namespace orvin {
struct AppContext;
}

namespace orvin::cli {

// What protect and restore share: the key options, the password from the environment or
// standard input (never from the argument list), the settings of the program folder, and a
// run of the engine per file. A file that fails is named and the others go on; the exit code
// is 1 when any failed.
class EngineCommand : public Command {
public:
    int run(CliEnvironment& env, const QStringList& arguments) override;

protected:
    static QString optionsUsage();
    virtual bool allowsOut() const = 0;
    virtual bool allowsStrong() const { return false; }
    // Given neither a password nor a key file, ".aes" files take the share key.
    virtual bool usesShareKeyByExtension() const { return false; }
    // Runs the engine on the loaded work file.
    virtual EngineRun runFile(AppContext& context, const QString& out) = 0;

private:
    class FileRuns;
    // Loads one file and runs the engine on it.
    void runOne(AppContext& context, FileRuns& runs, const QString& file, const QString& out);
};

// The settings the desktop program would start with for this program folder.
void loadSettings(AppContext& context);

} // namespace orvin::cli
