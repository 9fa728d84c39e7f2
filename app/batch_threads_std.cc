#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/batch_threads.h"

struct CBatchLock::Parts {
  std::mutex mutex;
};

CBatchLock::CBatchLock() : parts(new Parts) {}
CBatchLock::~CBatchLock() {}

void CBatchLock::Lock() { parts->mutex.lock(); }
void CBatchLock::Unlock() { parts->mutex.unlock(); }

struct CBatchCondition::Parts {
  std::condition_variable changed;
};

CBatchCondition::CBatchCondition() : parts(new Parts) {}
CBatchCondition::~CBatchCondition() {}

void CBatchCondition::Wait(CBatchLock& lock) {
  std::unique_lock<std::mutex> held(lock.parts->mutex, std::adopt_lock);
  parts->changed.wait(held);
  held.release();
}

void CBatchCondition::WakeOne() { parts->changed.notify_one(); }
void CBatchCondition::WakeAll() { parts->changed.notify_all(); }

struct CBatchThread::Parts {
  std::thread thread;
};

CBatchThread::CBatchThread(void (*work)(void*), void* argument) : parts(new Parts) {
  // A system out of threads (a limit on processes) refuses with an
  // exception; the batch then lists on the threads it has.
  try {
    parts->thread = std::thread(work, argument);
  } catch (const std::system_error&) {
  }
}

CBatchThread::~CBatchThread() {
  if (parts->thread.joinable()) parts->thread.join();
}

bool CBatchThread::Started() const { return parts->thread.joinable(); }
