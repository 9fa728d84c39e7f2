// The WebAssembly core: nothing stops a batch from outside.
#include "app/batch_cleanup.h"

void CatchBatchStops(CBatchCleanup&) {}
void ReleaseBatchStops() {}
