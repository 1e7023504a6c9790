#include "review/search_threads.h"

#include <algorithm>
#include <chrono>

namespace review {

SearchThreads::SearchThreads(int threads) {
  for (int t = 1; t < threads; ++t) workers_.emplace_back([this] { work(); });
}

SearchThreads::~SearchThreads() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

int SearchThreads::defaultCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(std::min(n, 8u));
}

SearchThreads& SearchThreads::shared() {
  static SearchThreads threads(defaultCount());
  return threads;
}

namespace {

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

// Jobs are taken one at a time under the lock: a job is a run of holdings,
// some tens of microseconds, so the lock is seldom waited for.
void SearchThreads::take(std::unique_lock<std::mutex>& lock) {
  while (next_ < jobs_) {
    const int k = next_++;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(k);
    lock.lock();
  }
}

void SearchThreads::run(int n, const std::function<void(int)>& job) {
  const std::lock_guard<std::mutex> one(runMutex_);
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &job;
  jobs_ = n;
  next_ = 0;
  round_.store(round_.load() + 1);
  wake_.notify_all();
  take(lock);
  // The job is the caller's: it must outlive every worker's use of it. A
  // worker that wakes once every job is taken leaves it alone.
  finished_.wait(lock, [this] { return working_ == 0; });
  job_ = nullptr;
}

// A review's decisions come a fraction of a millisecond apart, and a
// thread put to sleep takes some tens of microseconds to wake: after a run
// a worker looks for the next for a moment before it sleeps.
void SearchThreads::work() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    lock.unlock();
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
    while (round_.load() == seen && std::chrono::steady_clock::now() < until) pause();
    lock.lock();
    wake_.wait(lock, [&] { return stop_ || round_.load() != seen; });
    if (stop_) return;
    seen = round_.load();
    if (next_ >= jobs_) continue;
    ++working_;
    take(lock);
    if (--working_ == 0) finished_.notify_one();
  }
}

}  // namespace review
