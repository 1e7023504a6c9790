// The desktop's speech (game/speech.h) and the desktop host's narration.
#include "game/speech.h"

#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "game/host_desktop.h"

namespace speech {

namespace {

// libspeechd's calls, by its header's declarations (the enums are ints).
using Open = void* (*)(const char*, const char*, const char*, int);
using Say = int (*)(void*, int, const char*);
using Close = void (*)(void*);
constexpr int kModeThreaded = 1;  // SPD_MODE_THREADED: spd_say never waits for the speech
constexpr int kPriorityText = 3;  // SPD_TEXT: said in turn, after the words before
// Words waiting beyond this while the daemon does not take them: the
// oldest go, as a player would have missed them anyway.
constexpr size_t kMostWaiting = 64;

// What the game's thread and the speaking thread share. The speaking
// thread holds it as long as it runs, so the game can leave a stuck one
// behind at its end.
struct Shared {
  std::mutex lock;
  std::condition_variable woken;
  std::deque<std::string> waiting;
  std::string problem;
  bool stop = false;
};

class Dispatcher : public Speaker {
 public:
  explicit Dispatcher(const char* library) : shared_(std::make_shared<Shared>()) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    Open open = nullptr;
    Say say = nullptr;
    Close close = nullptr;
    if (handle) {
      open = reinterpret_cast<Open>(dlsym(handle, "spd_open"));
      say = reinterpret_cast<Say>(dlsym(handle, "spd_say"));
      close = reinterpret_cast<Close>(dlsym(handle, "spd_close"));
    }
    if (!open || !say || !close) {
      shared_->problem = std::string(library) + " (speech-dispatcher) is not installed";
      return;
    }
    // The library stays loaded to the end: a stuck thread may still be in it.
    std::thread([shared = shared_, open, say, close] {
      speak(*shared, open, say, close);
    }).detach();
  }
  ~Dispatcher() override {
    {
      const std::lock_guard<std::mutex> hold(shared_->lock);
      shared_->stop = true;
    }
    shared_->woken.notify_all();
  }
  std::string problem() const override {
    const std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->problem;
  }
  void say(const std::string& words) override {
    {
      const std::lock_guard<std::mutex> hold(shared_->lock);
      if (!shared_->problem.empty()) return;
      if (shared_->waiting.size() == kMostWaiting) shared_->waiting.pop_front();
      shared_->waiting.push_back(words);
    }
    shared_->woken.notify_all();
  }

 private:
  // The speaking thread: connects (the daemon may be started for it), then
  // says the words in turn until the game is done with it and none wait.
  static void speak(Shared& shared, Open open, Say say, Close close) {
    void* connection = open("cribbage", "main", nullptr, kModeThreaded);
    if (!connection) {
      const std::lock_guard<std::mutex> hold(shared.lock);
      shared.problem = "speech-dispatcher could not be reached";
      shared.waiting.clear();
      return;
    }
    std::unique_lock<std::mutex> hold(shared.lock);
    for (;;) {
      shared.woken.wait(hold, [&] { return shared.stop || !shared.waiting.empty(); });
      // Words still waiting when the game is done with speech are said.
      if (shared.waiting.empty()) break;
      const std::string words = std::move(shared.waiting.front());
      shared.waiting.pop_front();
      hold.unlock();
      say(connection, kPriorityText, words.c_str());
      hold.lock();
    }
    hold.unlock();
    close(connection);
  }

  std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<Speaker> speechDispatcher(const char* library) {
  return std::make_unique<Dispatcher>(library);
}

std::string wordsOf(const narration::Event& event) {
  using narration::Kind;
  switch (event.kind) {
    case Kind::Message:
    case Kind::Note:
    case Kind::Starter:
    case Kind::Show:
      return event.text;
    case Kind::Hand: {
      const std::vector<narration::Press> cards = narration::pressesOf(event);
      if (cards.empty()) return "";
      std::vector<std::string> names;
      names.reserve(cards.size());
      for (const narration::Press& p : cards) names.push_back(p.key + ", " + p.name);
      std::string words = "Your hand:";
      for (const std::string& name : names) words += (words.size() > 10 ? ", " : " ") + name;
      return words;
    }
    default:
      return "";
  }
}

}  // namespace speech

namespace game {

void DesktopHost::narrate(const narration::Event& event) {
  if (!settings_.current().speak) return;
  if (!speaker_) speaker_ = makeSpeaker_ ? makeSpeaker_() : speech::speechDispatcher();
  if (const std::string problem = speaker_->problem(); !problem.empty()) {
    complaints_.once("speech: ", problem);
    return;
  }
  if (const std::string words = speech::wordsOf(event); !words.empty()) speaker_->say(words);
}

}  // namespace game
