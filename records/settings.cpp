/*
 * Turns a Settings value into a small text file and reads such a file back. The parser resets the
 * caller's settings first, fills a local copy line by line and hands that copy over after the last
 * line has passed, so a failure half way leaves defaults, not a mix. What the writer leaves out
 * must be a default, or it would not survive the round trip.
 */
#include "records/settings.h"

#include <set>
#include <vector>

namespace records {

std::string settingsText(const Settings& s) {
  return std::string(kSettingsVersionLine) + "\nopponent " + s.opponent + "\npace " + s.pace +
         "\nsound " + (s.sound ? "on" : "off") + "\n" + (s.coach ? "coach on\n" : "") +
         (s.countYourself ? "count-yourself on\n" : "") + (s.muggins ? "muggins on\n" : "") +
         (s.speak ? "speak on\n" : "");
}

std::string parseSettings(std::string_view text, Settings& out) {
  out = Settings{};
  if (text.size() > kMaxSettingsBytes) return "the settings file is too large";
  Settings s;
  std::set<std::string> seen;
  size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a newline runs to the end of the text; at then lands one past the size,
    // which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(number) + ": ";
    if (number == 1) {
      if (line != kSettingsVersionLine) return where + "not a settings file of version 1";
      continue;
    }
    if (line.empty()) continue;
    const size_t space = line.find(' ');
    if (space == std::string::npos) return where + "a key without a value";
    const std::string key = line.substr(0, space), value = line.substr(space + 1);
    if (!seen.insert(key).second) return where + "'" + key + "' given twice";
    if (key == "opponent" && (value == "classic" || value == "expert")) {
      s.opponent = value;
    } else if (key == "pace" && (value == "normal" || value == "quick")) {
      s.pace = value;
    } else if (key == "sound" && (value == "on" || value == "off")) {
      s.sound = value == "on";
    } else if (key == "coach" && (value == "on" || value == "off")) {
      s.coach = value == "on";
    } else if (key == "count-yourself" && (value == "on" || value == "off")) {
      s.countYourself = value == "on";
    } else if (key == "muggins" && (value == "on" || value == "off")) {
      s.muggins = value == "on";
    } else if (key == "speak" && (value == "on" || value == "off")) {
      s.speak = value == "on";
    } else {
      // Reached by an unknown key and also by a known one with a value outside its list, as in
      // "pace slow".
      return where + "'" + line.substr(0, 40) + "' is not a setting";
    }
  }
  if (number == 0) return "the settings file is empty";
  out = s;
  return "";
}

}  // namespace records
