#include "batch/SaveViewed.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "platform/AtomicFile.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "run/FileFailure.h"
#include "run/ReplaceCheck.h"

#include <QFile>
#include <QFileInfo>

namespace orvin {
bool saveViewedFile(AppContext& context)
{
    const QString swap = context.viewFilePath();
    const QString pattern = context.engine.savePattern;
    // "*.c" for a restored C file, "*" for content that had no extension.
    const QString extension = pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString();
    for (;;) {
        const QString chosen = withSavedExtension(
            context.port.chooseFile({FileRequest::Mode::Save, {}, context.engine.saveFolder, pattern, {}}),
            extension);
        if (chosen.isEmpty()) {
            context.status.appendStatus(text::kFileNotSaved);
            return false;
        }
        if (platform::exists(chosen) && !replaceAgreed(context, chosen))
            continue;
        // The commit renames the complete copy over a file the person agreed to replace, so
        // that file is never gone before its successor is there.
        AtomicFile output(chosen);
        QString error;
        if (!copyInto(swap, output, &error)) {
            reportFileFailure(context, text::kWriteFailed, chosen, error);
            return false;
        }
        if (!output.commit()) {
            reportFileFailure(context, text::kWriteFailed, chosen, output.errorString());
            return false;
        }
        context.markActivity();
        context.status.appendStatus(text::kFileSaved + chosen);
        refreshFileList(context);
        return true;
    }
}

} // namespace orvin
