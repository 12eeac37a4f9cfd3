/*
 * Carries out the key-file dialog's buttons: open fills the fields from a chosen file, use checks
 * that file and turns key-file protection on, close turns it off, and reset empties the fields.
 * Turning the key file on or off keeps the security level only when it suits the new key material,
 * and otherwise switches it to High.
 */
#include "engine/KeyFileChoice.h"

#include "app/AppContext.h"
#include "app/Conversions.h"
#include "app/Messages.h"
#include "engine/SecurityLevel.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace orvin::keyfile {
namespace {

// The level label shows the level again after every button.
void forceLevel(AppContext& context, bool keep)
{
    if (!keep) {
        context.settings.securityLevel = level::kHigh;
        context.status.appendStatus(text::kSwitchedToHigh);
    }
    context.engine.levelLabel = context.settings.securityLevel;
}

} // namespace

void open(AppContext& context, KeyFileFields& fields)
{
    fields.fileName = context.port.chooseFile({FileRequest::Mode::Open, text::kKeyFileCaption, {}, {}, {}});
    // An empty name returns with the fields as they were.
    if (fields.fileName.isEmpty())
        return;
    fields.keyLength = QString::number(platform::fileSize(fields.fileName));
    fields.size = fields.keyLength;
}

bool use(AppContext& context, const KeyFileFields& fields)
{
    if (fields.fileName.isEmpty()) {
        context.options.keyFile = false;
        context.engine.levelLabel = context.settings.securityLevel;
        return false;
    }
    if (!platform::modifiedAt(fields.fileName)) {
        context.port.ask({text::kKeyFileNotFound, {}, Buttons::Ok, Icon::Critical});
        return false;
    }
    // A FIFO or a device would block the key's read or never end.
    if (!platform::isFile(fields.fileName)) {
        context.port.ask({text::kNotRegularKeyFile + fields.fileName, {}, Buttons::Ok, Icon::Critical});
        return false;
    }
    context.options.keyFile = true;
    context.engine.keyFilePath = fields.fileName;
    const double length
        = std::clamp<double>(convert::numericValue(fields.keyLength), 0, std::numeric_limits<qint32>::max());
    context.engine.keyLength = static_cast<qint32>(convert::roundHalfEven(length));
    forceLevel(context, level::isKeyFileLevel(context.settings.securityLevel));
    if (context.options.strong)
        context.status.appendStatus(text::kKeyLengthNotForStrong);
    // With files already listed, the batch's protect command is turned on.
    if (!context.batch.list.paths().isEmpty())
        context.batch.commands.protect = true;
    return true;
}

void close(AppContext& context)
{
    context.options.keyFile = false;
    // Once the key file is off, the level stays only if it is one a password can use.
    forceLevel(context, level::isPasswordLevel(context.settings.securityLevel));
}

void reset(KeyFileFields& fields)
{
    fields = {};
}

} // namespace orvin::keyfile
