#include "app/batch_pool.h"

#include <new>

CBatchPool::CBatchPool(unsigned count, const RunSettings& settings, const std::string& outputFolder,
                       CBatchCleanup& cleanup)
    : settings(settings),
      outputFolder(outputFolder),
      cleanup(cleanup),
      maxPending(4 * static_cast<size_t>(count)) {
  if (count <= 1) return;
  for (unsigned i = 0; i < count; ++i) {
    std::unique_ptr<CBatchThread> thread(new CBatchThread(Work, this));
    if (thread->Started()) threads.push_back(std::move(thread));
  }
}

CBatchPool::~CBatchPool() {
  Finish();
  {
    CBatchHold hold(lock);
    ending = true;
    queued.WakeAll();
  }
  threads.clear();  // joined
}

bool CBatchPool::HasRoom(size_t bytes) const {
  return pending == 0 || (pending < maxPending && pendingBytes + bytes <= kQueuedBytes);
}

void CBatchPool::WaitForRoom(size_t bytes) {
  CBatchHold hold(lock);
  while (!HasRoom(bytes)) progressed.Wait(lock);
}

void CBatchPool::Add(uint64_t number, std::unique_ptr<BatchProgram> program) {
  const size_t bytes = program->Bytes();
  // No thread (one asked for, or none would start): listed here and now.
  if (threads.empty()) {
    BatchRow row = List(*program);
    CBatchHold hold(lock);
    done.emplace_back(number, std::move(row));
    return;
  }
  CBatchHold hold(lock);
  while (!HasRoom(bytes)) progressed.Wait(lock);
  queue.push_back({number, std::move(program), bytes});
  ++pending;
  pendingBytes += bytes;
  queued.WakeOne();
}

void CBatchPool::TakeDone(std::vector<std::pair<uint64_t, BatchRow>>* out) {
  CBatchHold hold(lock);
  for (auto& row : done) out->push_back(std::move(row));
  done.clear();
}

void CBatchPool::Finish() {
  CBatchHold hold(lock);
  while (pending != 0) progressed.Wait(lock);
}

BatchRow CBatchPool::List(BatchProgram& program) {
  try {
    return ListBatchProgram(program, settings, outputFolder, cleanup);
  } catch (const std::bad_alloc&) {
    BatchRow row = program.row;
    row.state = BatchState::kRefused;
    row.message = "Not enough memory!";
    row.lines = 0;
    row.report = program.source + ": " + row.message + "\n";
    return row;
  }
}

void CBatchPool::Work(void* pool) { static_cast<CBatchPool*>(pool)->Work(); }

void CBatchPool::Work() {
  CBatchHold hold(lock);
  for (;;) {
    while (!ending && queue.empty()) queued.Wait(lock);
    if (queue.empty()) return;
    Queued next = std::move(queue.front());
    queue.pop_front();
    lock.Unlock();
    BatchRow row = List(*next.program);
    // Its bytes go before it counts as done.
    next.program.reset();
    lock.Lock();
    done.emplace_back(next.number, std::move(row));
    --pending;
    pendingBytes -= next.bytes;
    // Only the batch's own thread waits for this.
    progressed.WakeAll();
  }
}
