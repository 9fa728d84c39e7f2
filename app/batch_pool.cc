#include "app/batch_pool.h"

CBatchPool::CBatchPool(unsigned count, const RunSettings& settings)
    : settings(settings), maxPending(4 * static_cast<size_t>(count)) {
  if (count <= 1) return;
  for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { Work(); });
}

CBatchPool::~CBatchPool() {
  Finish();
  {
    std::lock_guard<std::mutex> lock(mutex);
    ending = true;
  }
  changed.notify_all();
  for (std::thread& thread : threads) thread.join();
}

bool CBatchPool::HasRoom(size_t bytes) const {
  return pending == 0 || (pending < maxPending && pendingBytes + bytes <= kQueuedBytes);
}

void CBatchPool::WaitForRoom(size_t bytes) {
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock, [&] { return HasRoom(bytes); });
}

void CBatchPool::Add(uint64_t number, std::unique_ptr<BatchProgram> program) {
  const size_t bytes = program->Bytes();
  if (threads.empty()) {
    BatchRow row = ListBatchProgram(*program, settings);
    std::lock_guard<std::mutex> lock(mutex);
    done.emplace_back(number, std::move(row));
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return HasRoom(bytes); });
    queue.push_back({number, std::move(program), bytes});
    ++pending;
    pendingBytes += bytes;
  }
  changed.notify_all();
}

void CBatchPool::TakeDone(std::vector<std::pair<uint64_t, BatchRow>>* out) {
  std::lock_guard<std::mutex> lock(mutex);
  for (auto& row : done) out->push_back(std::move(row));
  done.clear();
}

void CBatchPool::Finish() {
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock, [&] { return pending == 0; });
}

void CBatchPool::Work() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    changed.wait(lock, [&] { return ending || !queue.empty(); });
    if (queue.empty()) return;
    Queued next = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    BatchRow row = ListBatchProgram(*next.program, settings);
    // Its bytes go before it counts as done.
    next.program.reset();
    lock.lock();
    done.emplace_back(next.number, std::move(row));
    --pending;
    pendingBytes -= next.bytes;
    changed.notify_all();
  }
}
