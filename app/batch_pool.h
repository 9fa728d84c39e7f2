// The threads a batch lists its programs on. The batch's own thread reads
// the inputs one at a time and hands each program here; each thread lists
// one program at a time with a context of its own (ListBatchProgram), and
// the rows come back by the program's number, in whatever order they are
// done. With one thread the program is listed at once, by the thread that
// hands it in.
//
// A thread the system will not start is done without: the batch lists on
// those that started, or, with none, on its own thread.
//
// What waits here is bounded, so that a batch holds no more than a few
// programs besides the input it reads: at most four a thread, and no more
// than kQueuedBytes of them, unless nothing else waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/batch_cleanup.h"
#include "app/batch_index.h"
#include "app/batch_program.h"
#include "app/batch_threads.h"
#include "context/settings.h"

class CBatchPool {
 public:
  static const size_t kQueuedBytes = 4 << 20;

  // Listings go under `outputFolder`, made through `cleanup`.
  CBatchPool(unsigned threads, const RunSettings& settings, const std::string& outputFolder,
             CBatchCleanup& cleanup);
  ~CBatchPool();
  CBatchPool(const CBatchPool&) = delete;
  CBatchPool& operator=(const CBatchPool&) = delete;

  // Waits until a program of `bytes` bytes may be read and handed in.
  void WaitForRoom(size_t bytes);
  // Hands in a program (after waiting for room, as WaitForRoom).
  void Add(uint64_t number, std::unique_ptr<BatchProgram> program);
  // The rows done since the last call, by program number, in any order.
  void TakeDone(std::vector<std::pair<uint64_t, BatchRow>>* done);
  // Waits until every program handed in is done.
  void Finish();

 private:
  struct Queued {
    uint64_t number;
    std::unique_ptr<BatchProgram> program;
    size_t bytes;
  };
  // With the lock held.
  bool HasRoom(size_t bytes) const;
  static void Work(void* pool);
  void Work();

  // Lists one program, whatever it throws.
  BatchRow List(BatchProgram& program);

  const RunSettings settings;
  const std::string outputFolder;
  CBatchCleanup& cleanup;
  const size_t maxPending;
  std::vector<std::unique_ptr<CBatchThread>> threads;
  CBatchLock lock;             // over what follows
  CBatchCondition queued;      // a program waits for a thread, or the end came
  CBatchCondition progressed;  // a program is done
  std::deque<Queued> queue;
  std::vector<std::pair<uint64_t, BatchRow>> done;
  size_t pending = 0;  // programs queued or being listed
  size_t pendingBytes = 0;
  bool ending = false;
};
