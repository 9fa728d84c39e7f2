// Ctrl+C, Ctrl+Break and the console closed: Windows calls the handler on
// a thread of its own, which may wait for the lock; it removes the
// temporary files and ends the process as Ctrl+C would.
#include <windows.h>

#include "app/batch_cleanup.h"

namespace {

CBatchCleanup* gCleanup = nullptr;

BOOL WINAPI OnStop(DWORD) {
  if (gCleanup) gCleanup->RemoveAllAndHold();
  ExitProcess(STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

void CatchBatchStops(CBatchCleanup& cleanup) {
  gCleanup = &cleanup;
  SetConsoleCtrlHandler(OnStop, TRUE);
}

void ReleaseBatchStops() {
  SetConsoleCtrlHandler(OnStop, FALSE);
  gCleanup = nullptr;
}
