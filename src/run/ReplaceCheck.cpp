/*
 * Decides whether a target name is taken, deletes an existing file when the person agrees, and
 * completes dialog names with an extension.
 */
#include "run/ReplaceCheck.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

namespace orvin {

QString withSavedExtension(const QString& chosen, const QString& extension)
{
    // Only the file name part is checked, so a "." in a folder name does not stop the extension
    // from being added.
    if (chosen.isEmpty() || extension.isEmpty() || QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QLatin1Char('.') + extension.toLower();
}

bool replaceAgreed(AppContext& context, const QString& path)
{
    // With Confirm Delete off, no question is asked and the answer is no.
    return context.options.confirmDelete
        && context.port.ask({text::replaceQuestion(path), {}, Buttons::YesNo, Icon::None}) == Answer::Yes;
}

bool confirmReplace(AppContext& context, const QString& path, bool noPrompt)
{
    if (!platform::exists(path))
        return false;
    // The name stays taken when noPrompt is set, the person does not agree, or the removal fails;
    // the result is false only when the file is absent or was removed.
    return noPrompt || !replaceAgreed(context, path) || !platform::removeFile(path);
}

} // namespace orvin
