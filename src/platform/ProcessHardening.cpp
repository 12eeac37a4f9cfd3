/*
 * A zero core-size limit stops core files, and PR_SET_DUMPABLE 0 blocks same-user debugger attach.
 */
#include "platform/ProcessHardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace orvin::platform {

void hardenProcess()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    prctl(PR_SET_DUMPABLE, 0);
}

} // namespace orvin::platform
