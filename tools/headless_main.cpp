// cribbage-headless SCRIPT: plays the game with the headless backend from
// start-up on, input taken from the script, one transcript line per event on
// standard output as it happens. The script language is described in
// platform/headless_script.h.
//
// Input is delivered one event at a time, only when the game waits and has
// found no input. When the script is used up at a wait the driver prints
// "end script" and exits 0; when the game ends by itself the exit status is
// the game's.
//
// The whole script is checked before the game starts: each malformed line is
// reported on standard error as "SCRIPT:LINE: reason" and the driver exits 2
// without playing; a line longer than 64 KiB or a script larger than 64 MiB
// is refused at once the same way. It also exits 2 when the script cannot be read, when a
// snap cannot be written, when the game ends while lines of the script are
// still to run, and when the transcript cannot be written.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "game/host_desktop.h"
#include "game/options.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "tools/review_command.h"
#include "tools/stats_command.h"

namespace {

constexpr const char* kProgram = "cribbage-headless";
// Malformed lines reported one by one; beyond that only their number.
constexpr int kLinesReported = 20;
// The longest line and the largest script taken.
constexpr size_t kLineLimit = 64 * 1024;
constexpr std::streamsize kScriptLimit = 64LL * 1024 * 1024;

void complain(const std::string& where, const std::string& what) {
  std::cerr << kProgram << ": " << (where.empty() ? "" : where + ": ") << what << '\n';
}

std::string at(const std::string& path, int line) { return path + ":" + std::to_string(line); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << "usage: " << kProgram << " [GAME OPTIONS] SCRIPT\n"
              << "Plays the game from the script's commands (see platform/headless_script.h)\n"
              << "and prints its transcript on standard output. The game's options\n"
              << "(--opponent, --restore, --resume, --data-dir, --pace, --mute, --coach,\n"
              << "--count-yourself, --muggins)\n"
              << "come before the script; nothing is recorded or kept without --data-dir\n"
              << "(with --coach the game's record is kept in memory only), and --resume\n"
              << "without a file brings back the game interrupted last there. With\n"
              << "--stats [--json] and --data-dir it prints the statistics of the records\n"
              << "there instead; with --review [RECORD] [--json] [--html FILE] the review\n"
              << "of RECORD or of the last finished game in --data-dir.\n";
    return 0;
  }
  // --stats takes no script: the statistics of the records in --data-dir.
  if (const game::Options all = game::parseOptions(argc, argv);
      all.action == game::Options::Action::Stats) {
    if (all.dataDir.empty()) {
      complain("", "--stats needs --data-dir: the driver keeps no records of its own");
      return 2;
    }
    return tools::printStatistics(all, all.dataDir, kProgram);
  }
  // --review takes no script: a record, or the last finished game kept.
  if (const game::Options all = game::parseOptions(argc, argv);
      all.action == game::Options::Action::Review) {
    if (all.dataDir.empty() && all.reviewRecord.empty()) {
      complain("", "--review needs a record or --data-dir: the driver keeps no records of its own");
      return 2;
    }
    return tools::printReview(all, all.dataDir, kProgram);
  }
  if (argc < 2) {
    std::cerr << "usage: " << kProgram << " [GAME OPTIONS] SCRIPT\n";
    return 2;
  }
  // Everything before the script is the game's own command line.
  const game::Options options = game::parseOptions(argc - 1, argv);
  if (options.action != game::Options::Action::Play) {
    std::cerr << kProgram << ": "
              << (options.error.empty() ? "only game options may come before the script"
                                        : options.error)
              << "\nusage: " << kProgram << " [GAME OPTIONS] SCRIPT\n";
    return 2;
  }
  const std::string path = argv[argc - 1];
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    complain(path, "is a directory, not a script");
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    complain(path, std::string("cannot read the script: ") + std::strerror(errno));
    return 2;
  }

  platform::Script script;
  int number = 0;
  int malformed = 0;
  std::string line;
  std::streamsize total = 0;
  // A line or a script beyond any sane size (/dev/zero, a stray binary) is
  // refused as soon as it is seen, before it fills the memory.
  for (;;) {
    line.clear();
    bool ended = false, any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
      any = true;
      if (++total > kScriptLimit) {
        complain(at(path, number + 1), "the script is larger than 64 MiB");
        return 2;
      }
      if (c == '\n') {
        ended = true;
        break;
      }
      if (line.size() == kLineLimit) {
        complain(at(path, number + 1), "the line is longer than 64 KiB");
        return 2;
      }
      line.push_back(static_cast<char>(c));
    }
    if (!any && !ended) break;
    if (number == INT_MAX) {
      complain(path, "too many lines");
      return 2;
    }
    ++number;
    if (auto reason = platform::parseScriptLine(line, number, script))
      if (++malformed <= kLinesReported) complain(at(path, number), *reason);
    if (!ended) break;
  }
  if (in.bad()) {
    complain(path, std::string("cannot read the script: ") + std::strerror(errno));
    return 2;
  }
  if (malformed > kLinesReported)
    complain(path, std::to_string(malformed - kLinesReported) + " more malformed lines not shown");
  if (malformed > 0) return 2;
  line.clear();
  line.shrink_to_fit();

  // The records, the settings and the position to resume are kept in the
  // data folder, when there is one.
  static platform::Headless backend(&std::cout);
  // CRIB_NARRATE=1: the game in words joins the transcript, each event a
  // "narrate" line where it happens.
  class NarratedHost : public game::DesktopHost {
   public:
    void narrate(const narration::Event& event) override {
      game::DesktopHost::narrate(event);
      backend.trace(narration::describe(event));
    }
  };
  static game::DesktopHost plainHost;
  static NarratedHost narratedHost;
  const char* narrated = std::getenv("CRIB_NARRATE");
  game::setHost(narrated && std::string(narrated) == "1" ? &narratedHost : &plainHost);
  backend.setScript(std::move(script));
  int status = game::runGame(backend, options);
  platform::setHost(nullptr);

  if (const auto& failure = backend.failure(); !failure.reason.empty()) {
    complain(failure.line ? at(path, failure.line) : "", failure.reason);
    return 2;
  }
  if (const int unused = backend.unusedLine()) {
    complain(at(path, unused), "the game ended (status " + std::to_string(status) +
                                   ") before this line was used; nothing from here on ran");
    status = 2;
  }
  errno = 0;
  std::cout.flush();
  if (!std::cout) {
    const int err = errno;
    complain("", std::string("cannot write the transcript") +
                     (err ? std::string(": ") + std::strerror(err) : ""));
    return 2;
  }
  return status;
}
