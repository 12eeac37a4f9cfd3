/*
 * Turns stored twip values into the information box's pixel place and size. It also saves the
 * status log to a file the person picks, then asks whether to clear the log. Every way out of
 * saveStatusLog records activity before it returns.
 */
#include "app/InfoBoxModel.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "app/PrintableText.h"
#include "app/Sounds.h"
#include "platform/AtomicFile.h"

#include <cmath>

namespace orvin {
namespace {

// Twips per pixel at the 96 dots per inch the stored positions were measured in.
constexpr double kTwipsPerPixel = 15;

int toPixels(double twips)
{
    // Halfway values round away from zero: 4740 twips is 316 pixels, 3075 is 205, and 22 twips
    // (1.47) is 1.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

} // namespace

QPoint infoBoxPosition(const QString& stored)
{
    const qsizetype comma = stored.indexOf(QLatin1Char(','));
    // Without a comma the whole text is the left part and the top part is empty; "300,450" gives
    // left "300" and top "450", that is 20 and 30 pixels.
    const QString left = comma < 0 ? stored : stored.left(comma);
    const QString top = comma < 0 ? QString() : stored.mid(comma + 1);
    return {toPixels(convert::numericValue(left)), toPixels(convert::numericValue(top))};
}

QSize infoBoxSize()
{
    return {toPixels(4740), toPixels(3075)};
}

LogSave saveStatusLog(AppContext& context)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = QStringLiteral("Save Log");
    request.folder = context.folders.root();
    request.pattern = QStringLiteral("Text (*.txt)");
    const QString path = context.port.chooseFile(request);
    if (path.isEmpty()) {
        context.markActivity();
        return LogSave::Cancelled;
    }
    // Saved as the log is shown: UTF-8, names' odd bytes and control characters as "\xNN".
    const QString shown = printableText(context.status.text() + QStringLiteral("\r\n"))
                              .replace(u'\n', QStringLiteral("\r\n"));
    QString error;
    if (!saveFileAtomically(path, shown.toUtf8(), &error)) {
        context.port.ask({text::kLogNotSaved + path + QStringLiteral(" (") + error + u')', {}, Buttons::Ok,
            Icon::Warning});
        context.markActivity();
        return LogSave::Failed;
    }
    const bool clear
        = context.port.ask({text::kLogSavedQuestion, {}, Buttons::YesNo, Icon::Question}) == Answer::Yes;
    if (clear)
        context.status.clear();
    else
        context.status.appendStatus(text::kLogSaved);
    context.markActivity();
    // The sound plays only after a successful save, whichever answer was given.
    playSound(context.port, context.folders, Sound::Done);
    return clear ? LogSave::Cleared : LogSave::Kept;
}

} // namespace orvin
