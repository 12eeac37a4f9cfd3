/*
 * Routes protect and restore for the loaded work file to the strong format or to the levels by its
 * FileKind, and refuses damaged strong headers. It also checks the key material before a run and
 * names the level a record carries. Every function reads the shared AppContext: the work file
 * state that loadWorkFile filled in, the options and the password.
 */
#include "dispatch/Protection.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "dispatch/FileKind.h"
#include "dispatch/WorkFile.h"
#include "engine/KeyMaterial.h"
#include "engine/LevelEngine.h"
#include "run/ViewFile.h"
#include "strong/StrongEngine.h"

namespace orvin {
namespace {

EngineRun refuseDamagedStrong(AppContext& context)
{
    WorkFileState& work = context.engine.work;
    const QString line = text::damagedStrongFile(work.workFilePath);
    // A zero length is what callers take as a failed load.
    work.workFileLength = 0;
    context.status.appendStatus(line);
    context.port.ask({line, text::kInvalidFileTitle, Buttons::Ok, Icon::Critical});
    return {};
}

} // namespace

EngineRun protect(AppContext& context, bool inDataOnly, const RestoreTarget& target)
{
    if (context.engine.work.isProtectedFile)
        return restore(context, inDataOnly, target);
    if (context.options.strong)
        return protectStrong(context, inDataOnly);
    return protectAtLevel(context, inDataOnly);
}

EngineRun restore(AppContext& context, bool inDataOnly, const RestoreTarget& target)
{
    const QString& path = context.engine.work.workFilePath;
    const QByteArray start = fileStart(path);
    FileKind kind = kindOf(path, start, ProtectedExtensions::of(context));
    // Asked to restore a file whose name marks none: its first bytes say which reader.
    if (kind == FileKind::Plain)
        kind = kindByContent(start);
    switch (kind) {
    case FileKind::Strong:
        return restoreStrong(context, inDataOnly, target);
    case FileKind::DamagedStrong:
        return refuseDamagedStrong(context);
    case FileKind::Plain:
    case FileKind::Level:
    case FileKind::ShareFormat:
        break;
    }
    return restoreFromLevel(context, inDataOnly, target);
}

void openProtectedFile(AppContext& context)
{
    if (context.engine.password.isEmpty() && !context.options.keyFile) {
        context.port.ask({text::kEnterPassword, {}, Buttons::Ok, Icon::None});
        return;
    }
    loadWorkFile(context);
    if (context.engine.work.workFileLength == 0) {
        context.status.appendStatus(text::kFailedToOpen);
        return;
    }
    const bool showWasOff = !context.options.autoShow;
    // autoShow is forced on for this one restore and then put back to what it was.
    context.options.autoShow = true;
    restore(context, false);
    if (showWasOff)
        context.options.autoShow = false;
    // The content has been shown; nothing waits for "Save" any more.
    dropViewFile(context);
    context.engine.saveEnabled = false;
    forgetStrongKeys(context);
}

std::optional<QString> keyMaterialProblem(const AppContext& context)
{
    // Checked before the share key's early return below, which would otherwise let strong
    // protection start with the share key.
    if (context.options.isf && context.options.strong)
        return text::kStrongRefusesShareKey;
    if (context.options.isf)
        return std::nullopt;
    if (context.options.keyFile) {
        // Strong protection takes the whole key file and measures it when it reads it.
        if (!context.options.strong && context.engine.keyLength < kMinimumKeyLength)
            return text::kKeyTooShort;
        return std::nullopt;
    }
    if (context.engine.password.isEmpty())
        return text::kEnterPassword;
    return std::nullopt;
}

QString recordedLevel(AppContext& context)
{
    const WorkFileState& work = context.engine.work;
    // A protected file is judged by its bytes on disk, so a damaged strong file records the
    // security level.
    const bool strongFile = work.isProtectedFile ? kindOfFile(context, work.workFilePath) == FileKind::Strong
                                                 : context.options.strong;
    return strongFile ? text::kStrongLevel : context.settings.securityLevel;
}

} // namespace orvin
