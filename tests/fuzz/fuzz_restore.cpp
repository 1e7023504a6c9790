// libFuzzer target for the reader of saved games: the input is the text of
// RIRO.SAV, optionally followed by a NUL byte and the text of its companion.
// Any bytes must be read or refused, never crash; a save that is read must
// write back to the very same bytes (but for digests made with the earlier
// offset basis), so that nothing was guessed or bent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/companion_file.h"
#include "save/save_format.h"

namespace {

// The companion without its "save" and "check" lines.
std::string withoutDigests(const std::string& companion) {
  std::string out;
  for (size_t at = 0; at < companion.size();) {
    size_t end = companion.find('\n', at);
    end = end == std::string::npos ? companion.size() : end + 1;
    const std::string_view line(companion.data() + at, end - at);
    if (line.substr(0, 5) != "save " && line.substr(0, 6) != "check ") out.append(line);
    at = end;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string sav(input.substr(0, split));
  const std::string companion =
      split == std::string_view::npos ? "" : std::string(input.substr(split + 1));
  const game::Loaded loaded = game::readSavedGame(
      sav, split == std::string_view::npos ? nullptr : &companion, "RIRO.SAV", "RIRO.RST");
  if (!loaded.ok) {
    if (loaded.problem.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const game::GameState& gs = loaded.game.gs;
  if (game::saveFileText(gs) != sav) __builtin_trap();
  if (gs.meldCount > 31 || gs.playerScore >= 121 || gs.computerScore >= 121 || gs.playedCount > 8 ||
      gs.meldStart < 1 || gs.meldStart > gs.playedCount + 1) {
    __builtin_trap();
  }
  if (game::savePointOf(gs) != loaded.game.point) __builtin_trap();
  // A companion sealed with the earlier offset basis is read too; it writes
  // back the same but for its two digests.
  if (loaded.game.exact && withoutDigests(save_format::companionText(
                               gs, loaded.game.machine, sav)) != withoutDigests(companion)) {
    __builtin_trap();
  }
  return 0;
}
