// The save library on its own: the digest, and the pair of files written to
// and read from a directory of the caller's choice, whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "save/fnv1a.h"
#include "save/save_files.h"
#include "state/table_layout.h"
#include "tests/support/files.h"

namespace {

using files::readFile;
using files::ScratchDir;
using files::writeFile;

TEST(Fnv1a, IsTheStandardDigest) {
  // The published check values of FNV-1a 64.
  EXPECT_EQ(game::fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(game::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(game::fnv1a64("foobar"), 0x85944171f73967e8ull);
}

// A game at its first discard, as the seven lines alone can hold it.
game::GameState firstDiscard() {
  game::GameState gs;
  gs.cardIndex = 12;
  gs.computerCrib = 1;
  gs.playerScore = 5;
  gs.computerScore = 9;
  gs.playerRearPeg = 122;
  gs.computerRearPeg = 4;
  gs.gamesStarted = 1;
  gs.meldStart = 1;
  gs.cardX = game::slotX(6);  // the last card dealt, the player's sixth
  gs.cardY = game::kPlayerRowY;
  // The computer's six by rank, the player's six as dealt, the pack behind.
  const int deal[13] = {1, 15, 29, 43, 5, 19, 2, 16, 30, 44, 6, 20, 7};
  int used[53] = {};
  for (int p = 1; p <= 13; ++p) {
    game::decodeCard(gs, p, deal[p - 1]);
    gs.cardNumber[p] = static_cast<game::i16>(deal[p - 1]);
    used[deal[p - 1]] = 1;
  }
  int next = 1;
  for (int p = 14; p <= 52; ++p) {
    while (used[next]) ++next;
    game::decodeCard(gs, p, next);
    gs.cardNumber[p] = static_cast<game::i16>(next++);
  }
  return gs;
}

TEST(SavePair, WrittenToADirectoryAndReadBack) {
  ScratchDir dir;
  const game::GameState gs = firstDiscard();
  game::Machine machine;
  machine.clock = 123456;
  ASSERT_TRUE(game::writeSavePair(dir.path(), "auto", gs, machine).ok());
  EXPECT_EQ(readFile(dir.file("auto.SAV")), game::saveFileText(gs));
  const game::Loaded loaded = game::readSavePair(dir.path(), "auto");
  ASSERT_TRUE(loaded.ok) << loaded.problem;
  EXPECT_TRUE(loaded.game.exact) << loaded.game.aloneBecause;
  EXPECT_EQ(loaded.game.machine.clock, 123456);
  EXPECT_EQ(game::saveFileText(loaded.game.gs), game::saveFileText(gs));
  EXPECT_EQ(loaded.game.point, game::SavePoint::FirstDiscard);
  // The names in the messages are the paths of the pair.
  const game::Loaded missing = game::readSavePair(dir.path(), "none");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.problem, dir.file("none.SAV") + ": no such file");
}

TEST(SavePair, AFailedWriteKeepsTheOldPair) {
  ScratchDir dir;
  game::GameState gs = firstDiscard();
  ASSERT_TRUE(game::writeSavePair(dir.path(), "auto", gs, {}).ok());
  const std::string sav = readFile(dir.file("auto.SAV")), rst = readFile(dir.file("auto.RST"));
  // RIRO.SAV's place taken by a directory: nothing is written, the old
  // companion stays.
  ASSERT_EQ(mkdir(dir.file("other.SAV").c_str(), 0755), 0);
  writeFile(dir.file("other.RST"), "old companion\n");
  gs.playerScore = 7;
  const game::SaveOutcome outcome = game::writeSavePair(dir.path(), "other", gs, {});
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.path, dir.file("other.SAV"));
  EXPECT_EQ(readFile(dir.file("other.RST")), "old companion\n");
  EXPECT_EQ(readFile(dir.file("auto.SAV")), sav);
  EXPECT_EQ(readFile(dir.file("auto.RST")), rst);
}

}  // namespace
