// The temporary files of a batch (its listings and its index while they
// are written), so that a batch stopped from outside (SIGINT, SIGTERM; on
// Windows Ctrl+C, Ctrl+Break, the console closed) removes them before it
// ends, and leaves under each name the old file or the whole new one.
//
// Each temporary file is made and taken off the record under a lock, one
// of several, so that threads making files seldom wait on each other; a
// stop takes every lock, removes every temporary file still there and
// ends the process without letting them go. The stop is caught on a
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

  // CSafeFile::Create with `tries` 1, Commit and Discard; the making of
  // the file and the removing under the lock.
  bool Create(CSafeFile& file, const std::string& folder, const std::string& name, const char* suffix);
  bool Commit(CSafeFile& file);
  void Discard(CSafeFile& file);

  // For the stop: removes every temporary file and keeps the lock, so
  // that none is made or renamed before the process ends.
  void RemoveAllAndHold();

 private:
  // The record of one share of the files, by their address.
  struct Share {
    CBatchLock lock;
    std::set<const CSafeFile*> live;
  };
  static const size_t kShares = 16;
  Share& ShareOf(const CSafeFile& file);

  Share shares[kShares];
};

// batch_stops_*.cc: the stops of this system caught for `cleanup` until
// ReleaseBatchStops; nothing where the system has none.
void CatchBatchStops(CBatchCleanup& cleanup);
void ReleaseBatchStops();
