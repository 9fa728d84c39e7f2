// The temporary files of a batch (its listings and its index while they
// are written), so that a batch stopped from outside (SIGINT, SIGTERM; on
// Windows Ctrl+C, Ctrl+Break, the console closed) removes them before it
// ends, and leaves under each name the old file or the whole new one.
//
// Each temporary file is made, renamed into place and removed under one
// lock; a stop takes that lock, removes every temporary file still there
// and ends the process without letting it go. The stop is caught on a
// thread of its own, which may take a lock, where a signal handler could
// not (batch_stops_*.cc); while a CBatchCleanup lives, stops are caught.
#pragma once

#include <set>
#include <string>

#include "app/batch_threads.h"
#include "stream/safe_file.h"

class CBatchCleanup {
 public:
  CBatchCleanup();
  ~CBatchCleanup();
  CBatchCleanup(const CBatchCleanup&) = delete;
  CBatchCleanup& operator=(const CBatchCleanup&) = delete;

  // CSafeFile::Create with `tries` 1, Commit and Discard, under the lock.
  bool Create(CSafeFile& file, const std::string& folder, const std::string& name, const char* suffix);
  bool Commit(CSafeFile& file);
  void Discard(CSafeFile& file);

  // For the stop: removes every temporary file and keeps the lock, so
  // that none is made or renamed before the process ends.
  void RemoveAllAndHold();

 private:
  CBatchLock lock;
  std::set<const CSafeFile*> live;
};

// batch_stops_*.cc: the stops of this system caught for `cleanup` until
// ReleaseBatchStops; nothing where the system has none.
void CatchBatchStops(CBatchCleanup& cleanup);
void ReleaseBatchStops();
