/*
 * Clears the held password and key-file details, then runs the normal shutdown steps.
 */
#include "disguise/EndAtOnce.h"

#include "app/AppContext.h"
#include "app/Shutdown.h"
#include "platform/SecureWipe.h"

namespace orvin {

void endAtOnce(AppContext& context)
{
    secure::wipe(context.engine.password);
    context.engine.keyFilePath.clear();
    context.engine.keyLength = 0;
    finishShutdown(context);
}

} // namespace orvin
