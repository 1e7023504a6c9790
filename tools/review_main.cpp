// The coach's review of one game record (read by records/record.h through
// review/record_input.h):
//   cribbage-review-demo [FILE] [--json] [--html OUT] [--side you|computer]
//                                                       review FILE (default: standard input)
//   cribbage-review-demo --play SEED [YOU [COMPUTER]]   write the record of a game between two
//                                                       strategies (default expert against classic)
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "records/whole_files.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"
#include "review/self_play.h"
#include "scoring/strategies/strategy.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: cribbage-review-demo [FILE] [--json] [--html OUT] [--side you|computer]\n"
               "       cribbage-review-demo --play SEED [YOU [COMPUTER]]\n");
  return 2;
}

}  // namespace

// Returns 0 on success, 1 for a record that cannot be read or reviewed or a page that cannot be
// written, and 2 for wrong usage. A lone --play fails the argc test below, reaches the option loop
// and ends in the usage message.
int main(int argc, char** argv) {
  std::string file, html;
  bool json = false;
  review::Side side = review::Side::You;
  if (argc >= 3 && std::string(argv[1]) == "--play") {
    if (argc > 5) return usage();
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(argv[2], &end, 10);
    // The seed must be a whole number to its last character: "12x" leaves end at the x and is
    // refused, and so is an empty argument.
    if (!*argv[2] || *end) return usage();
    auto you = scoring::makeStrategy(argc > 3 ? argv[3] : "expert");
    auto computer = scoring::makeStrategy(argc > 4 ? argv[4] : "classic");
    if (!you || !computer) return usage();
    // The flag passed last follows the parity of the seed, true for 42 and false for 43. The time
    // stamp is a constant, so the clock does not enter the record.
    std::cout << review::recordOf(review::playRecordedGame(*you, *computer, seed, seed % 2 == 0),
                                  "2026-01-01T00:00:00+00:00");
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option whose value is absent or unknown matches none of its own branches and falls to the
    // "--" test, so "--html" as the last argument or "--side both" gives the usage message. A
    // single "-" passes that test and is kept as the file name for standard input. A second file
    // name is refused.
    if (a == "--json")
      json = true;
    else if (a == "--html" && i + 1 < argc)
      html = argv[++i];
    else if (a == "--side" && i + 1 < argc && std::string(argv[i + 1]) == "you")
      side = review::Side::You, ++i;
    else if (a == "--side" && i + 1 < argc && std::string(argv[i + 1]) == "computer")
      side = review::Side::Computer, ++i;
    else if (a.rfind("--", 0) == 0 || !file.empty())
      return usage();
    else
      file = a;
  }
  try {
    review::GameInput game;
    if (file.empty() || file == "-") {
      std::ostringstream text;
      text << std::cin.rdbuf();
      game = review::readRecordText(text.str());
    } else {
      std::ifstream in(file);
      if (!in) {
        std::fprintf(stderr, "cribbage-review-demo: %s cannot be read\n", file.c_str());
        return 1;
      }
      game = review::readRecordText(
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    const review::GameReview r = review::reviewGame(game, side);
    // writeWhole returns an empty string on success. The page comes in addition to the report
    // below, which is printed in either case.
    if (!html.empty() && !records::writeWhole(html, review::htmlReport(r)).empty()) {
      std::fprintf(stderr, "cribbage-review-demo: %s cannot be written\n", html.c_str());
      return 1;
    }
    std::cout << (json ? review::jsonReport(r) : review::textReport(r));
  } catch (const review::InputError& e) {
    std::fprintf(stderr, "cribbage-review-demo: %s: %s\n", file.empty() ? "-" : file.c_str(),
                 e.what());
    return 1;
  }
  return 0;
}
