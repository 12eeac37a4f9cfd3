#include "run/ReplaceCheck.h"

#include "app/AppContext.h"
#include "app/Messages.h"

#include <QFile>
#include <QFileInfo>

namespace orvin {

bool replaceAgreed(AppContext& context, const QString& path)
{
    return context.options.confirmDelete
        && context.port.ask({text::replaceQuestion(path), {}, Buttons::YesNo, Icon::None}) == Answer::Yes;
}

bool confirmReplace(AppContext& context, const QString& path, bool noPrompt)
{
    if (!QFileInfo::exists(path))
        return false;
    return noPrompt || !replaceAgreed(context, path) || !QFile::remove(path);
}

} // namespace orvin
