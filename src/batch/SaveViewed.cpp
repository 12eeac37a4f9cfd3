#include "batch/SaveViewed.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "batch/BrowserCommands.h"
#include "engine/EngineRunParts.h"
#include "engine/WorkFile.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace orvin {
namespace {

constexpr qint64 kCopyBlock = qint64(1) << 20;

// Copies the whole file into the output; the caller commits or cancels.
bool copyInto(const QString& from, AtomicFile& output, QString& error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        error = source.errorString();
        return false;
    }
    if (!output.open()) {
        error = output.errorString();
        return false;
    }
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(block.data(), block.size());
        if (read < 0) {
            error = source.errorString();
            return false;
        }
        if (read == 0)
            return true;
        if (!output.write(block.constData(), read)) {
            error = output.errorString();
            return false;
        }
    }
}

} // namespace

bool saveViewedFile(AppContext& context)
{
    const QString swap = context.viewFilePath();
    const QString pattern = context.engine.savePattern;
    for (;;) {
        QString chosen
            = context.port.chooseFile({FileRequest::Mode::Save, {}, context.engine.saveFolder, pattern, {}});
        if (chosen.isEmpty()) {
            context.status.appendStatus(text::kFileNotSaved);
            return false;
        }
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + pattern.right(3);
        if (QFileInfo::exists(chosen) && !replaceAgreed(context, chosen))
            continue;
        // The commit renames the complete copy over a file the person agreed to replace, so
        // that file is never gone before its successor is there.
        AtomicFile output(chosen);
        QString error;
        if (!copyInto(swap, output, error)) {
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
