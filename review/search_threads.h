// Threads for the review's searches: the holdings of one decision searched
// side by side. Native programs only; the page's review worker has no
// threads and searches on its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "scoring/strategies/expert.h"

namespace review {

class SearchThreads : public scoring::SideBySide {
 public:
  // threads counts the caller's, which works too: threads - 1 more are
  // started, each asleep while there is no work (after a run it looks for
  // the next for 0.3 ms before it sleeps).
  explicit SearchThreads(int threads);
  ~SearchThreads() override;
  SearchThreads(const SearchThreads&) = delete;
  SearchThreads& operator=(const SearchThreads&) = delete;

  int threads() const override { return static_cast<int>(workers_.size()) + 1; }
  // One run at a time: a second caller waits for the first to finish.
  void run(int n, const std::function<void(int)>& job) override;

  // The threads the review uses unless told otherwise: as many as the
  // machine runs at once, at most eight.
  static int defaultCount();
  // Those threads, started on first use and kept until the program ends.
  static SearchThreads& shared();

 private:
  void work();
  void take(std::unique_lock<std::mutex>& lock);

  std::vector<std::thread> workers_;
  std::mutex runMutex_;  // held for the whole of a run
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  int jobs_ = 0;
  int next_ = 0;                    // the next job to take
  int working_ = 0;                 // workers taking jobs of this run
  std::atomic<uint64_t> round_{0};  // changed under mutex_, looked at without
  bool stop_ = false;
};

}  // namespace review
