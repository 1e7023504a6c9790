#include "review/search_threads.h"

#include <algorithm>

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

// Jobs are taken one at a time under the lock: a job is a run of holdings,
// some tens of microseconds, so the lock is seldom waited for.
void SearchThreads::take() {
  std::unique_lock<std::mutex> lock(mutex_);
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
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    jobs_ = n;
    next_ = 0;
    working_ = static_cast<int>(workers_.size());
    ++round_;
  }
  wake_.notify_all();
  take();
  // The job is the caller's: it must outlive every worker's use of it.
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [this] { return working_ == 0; });
  job_ = nullptr;
}

void SearchThreads::work() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || round_ != seen; });
    if (stop_) return;
    seen = round_;
    lock.unlock();
    take();
    lock.lock();
    if (--working_ == 0) finished_.notify_one();
  }
}

}  // namespace review
