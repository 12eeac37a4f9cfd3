#pragma once

#include "run/OutputGroup.h"

namespace orvin {

struct AppContext;

// The name counter ("FileCount" in the store, mirrored in Config/cnt.cfg). Under the store's
// lock it only moves forward: a process that took a lower number at the same time never
// winds back what another one stored.
void storeCounter(AppContext& context, qint64 counter);
// Reserves `count` values for one group under the store's lock, from the stored counter on.
CounterBlock reserveCounterValues(AppContext& context, qint64 count);

} // namespace orvin
