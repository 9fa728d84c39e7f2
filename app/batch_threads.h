// The little of threads a batch needs: a lock, conditions to wait for
// under it, and threads that are joined. The C++ runtime's threads where
// it has them (batch_threads_std.cc); on Windows the system's own calls
// (batch_threads_windows.cc), as mingw-w64's win32 thread model has no
// std::thread and needs no library beside the .exe; none in the
// WebAssembly core (batch_threads_none.cc), where no thread starts.
#pragma once

#include <memory>

class CBatchCondition;

class CBatchLock {
 public:
  CBatchLock();
  ~CBatchLock();
  CBatchLock(const CBatchLock&) = delete;
  CBatchLock& operator=(const CBatchLock&) = delete;

  void Lock();
  void Unlock();

 private:
  friend class CBatchCondition;
  struct Parts;
  std::unique_ptr<Parts> parts;
};

// Holds a lock while it lives.
class CBatchHold {
 public:
  explicit CBatchHold(CBatchLock& lock) : lock(lock) { lock.Lock(); }
  ~CBatchHold() { lock.Unlock(); }
  CBatchHold(const CBatchHold&) = delete;
  CBatchHold& operator=(const CBatchHold&) = delete;

 private:
  CBatchLock& lock;
};

// What threads wait for under a lock. Each has its own, so that a wake
// reaches only those that wait for it.
class CBatchCondition {
 public:
  CBatchCondition();
  ~CBatchCondition();
  CBatchCondition(const CBatchCondition&) = delete;
  CBatchCondition& operator=(const CBatchCondition&) = delete;

  // `lock` held: lets it go until woken (or, seldom, for no reason), then
  // holds it again. Wait in a loop that tests what was waited for.
  void Wait(CBatchLock& lock);
  void WakeOne();
  void WakeAll();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

// Runs work(argument) on a thread of its own; joined when destroyed.
class CBatchThread {
 public:
  CBatchThread(void (*work)(void* argument), void* argument);
  ~CBatchThread();
  CBatchThread(const CBatchThread&) = delete;
  CBatchThread& operator=(const CBatchThread&) = delete;
  // False when the system would not start it.
  bool Started() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};
