#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/batch_threads.h"

struct CBatchLock::Parts {
  std::mutex mutex;
  std::condition_variable changed;
};

CBatchLock::CBatchLock() : parts(new Parts) {}
CBatchLock::~CBatchLock() {}

void CBatchLock::Lock() { parts->mutex.lock(); }
void CBatchLock::Unlock() { parts->mutex.unlock(); }

void CBatchLock::Wait() {
  std::unique_lock<std::mutex> held(parts->mutex, std::adopt_lock);
  parts->changed.wait(held);
  held.release();
}

void CBatchLock::WakeAll() { parts->changed.notify_all(); }

struct CBatchThread::Parts {
  std::thread thread;
};

CBatchThread::CBatchThread(void (*work)(void*), void* argument) : parts(new Parts) {
  parts->thread = std::thread(work, argument);
}

CBatchThread::~CBatchThread() { parts->thread.join(); }

bool CBatchThread::Started() const { return parts->thread.joinable(); }
