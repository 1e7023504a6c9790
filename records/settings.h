// The settings a player keeps from one run to the next: who sits across the
// table, the pace and the sound. A small versioned text file
// (docs/records.md):
//   cribbage-settings 1
//   opponent classic|expert
//   pace normal|quick
//   sound on|off
//   coach on          (only when on: the coach at the table)
//   count-yourself on (only when on: the player counts their own hand and crib)
//   muggins on        (only when on: points the player misses, the computer takes)
//   speak on          (only when on: the desktop says the game's words aloud)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace records {

constexpr std::string_view kSettingsVersionLine = "cribbage-settings 1";
// A settings file is a few dozen bytes; anything larger is no settings file.
constexpr size_t kMaxSettingsBytes = 4096;

struct Settings {
  std::string opponent = "classic";  // "classic" or "expert"
  std::string pace = "normal";       // "normal" or "quick"
  bool sound = true;
  bool coach = false;  // the coach's page after each show, its hints and review
  // The player gives the count of their own hand and crib before the game
  // shows its own; with muggins the points a count falls short, the
  // computer pegs.
  bool countYourself = false;
  bool muggins = false;
  bool speak = false;  // the desktop says every message aloud (speech-dispatcher)
  bool operator==(const Settings&) const = default;
};

std::string settingsText(const Settings& settings);
// Reads the text with suspicion: the version line first, each key at most
// once with one of its values; a key left out keeps its default. Returns ""
// or the first problem (and then settings are the defaults). A file the game
// cannot take is set aside by the game before a change is written over it
// (game/companion.cpp).
std::string parseSettings(std::string_view text, Settings& settings);

}  // namespace records
