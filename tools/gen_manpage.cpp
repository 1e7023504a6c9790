// gen_manpage TEMPLATE OUT VERSION: writes a manual page from its template,
// replacing the lines that hold only a marker with text made from the option
// tables, so that the page lists what --help lists:
//   @VERSION@             (anywhere in a line) the version
//   @GAME_SYNOPSIS@       the game's usage lines
//   @GAME_OPTIONS@        every option of the game
//   @PLAY_OPTIONS@        the game's options that play (not those that print and exit)
//   @ARENA_OPTIONS@       the arena's options
// gen_manpage --list game|arena prints the options of a table, one a line,
// as "NAME<TAB>ARGUMENT", for the test that reads the installed pages.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/options.h"
#include "tools/arena_options.h"

namespace {

// Text for a roff line: backslashes shown as such, and a line never begins
// with a control character.
std::string escape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (i == 0 || text[i - 1] == '-' || text[i - 1] == ' ' ||
                            text[i - 1] == '[' || text[i - 1] == '(')) {
      out += "\\-";  // an option's dash, not a hyphen
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// Words that begin with '-' in bold, other words in italics, the brackets
// and bars between them in roman: "[--opponent classic|expert]".
std::string usageWords(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
      size_t end = i;
      while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                   text[end] == '-' || text[end] == '.' || text[end] == '_'))
        ++end;
      out += (c == '-' ? "\\fB" : "\\fI") + escape(text.substr(i, end - i)) + "\\fR";
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// A help line as a sentence: capital first, full stop last, the line breaks
// of the usage text filled.
std::string sentence(std::string_view help) {
  std::string s(help);
  for (char& c : s)
    if (c == '\n') c = ' ';
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (!s.empty() && s.back() != '.') s += '.';
  return escape(s);
}

void optionEntry(std::ostream& out, std::string_view name, std::string_view alias,
                 std::string_view argument, std::string_view help) {
  out << ".TP\n";
  if (!alias.empty()) out << usageWords(alias) << ", ";
  out << usageWords(name);
  if (!argument.empty()) out << ' ' << usageWords(argument);
  out << '\n' << sentence(help) << '\n';
}

void gameOptions(std::ostream& out, bool playingOnly) {
  for (const game::OptionRow& r : game::options())
    if (!playingOnly || !r.usage.empty()) optionEntry(out, r.name, r.alias, r.argument, r.help);
}

void gameSynopsis(std::ostream& out) {
  out << ".B cribbage\n";
  for (const game::OptionRow& r : game::options())
    if (!r.usage.empty()) out << usageWords(r.usage) << '\n';
  out << ".br\n.B cribbage\n";
  const char* between = "";
  for (const game::OptionRow& r : game::options())
    if (r.usage.empty()) {
      out << between << usageWords(r.name);
      between = " | ";
    }
  out << '\n';
}

int list(const std::string& table) {
  if (table == "game") {
    for (const game::OptionRow& r : game::options())
      std::cout << r.name << '\t' << r.argument << '\n';
  } else if (table == "arena") {
    for (const tools::ArenaOption& o : tools::kArenaOptions)
      std::cout << o.name << '\t' << o.argument << '\n';
  } else {
    std::cerr << "gen_manpage: no table '" << table << "' (game, arena)\n";
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--list") return list(argv[2]);
  if (argc != 4) {
    std::cerr << "usage: gen_manpage TEMPLATE OUT VERSION\n       gen_manpage --list game|arena\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "gen_manpage: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string version = argv[3];
  std::ostringstream page;
  std::string line;
  while (std::getline(in, line)) {
    for (size_t at; (at = line.find("@VERSION@")) != std::string::npos;)
      line.replace(at, 9, version);
    if (line == "@GAME_SYNOPSIS@") {
      gameSynopsis(page);
    } else if (line == "@GAME_OPTIONS@") {
      gameOptions(page, false);
    } else if (line == "@PLAY_OPTIONS@") {
      gameOptions(page, true);
    } else if (line == "@ARENA_OPTIONS@") {
      for (const tools::ArenaOption& o : tools::kArenaOptions)
        optionEntry(page, o.name, "", o.argument, o.help);
    } else if (!line.empty() && line[0] == '@' && line.back() == '@') {
      std::cerr << "gen_manpage: " << argv[1] << ": unknown marker " << line << '\n';
      return 1;
    } else {
      page << line << '\n';
    }
  }
  // Written whole or not at all.
  const std::string out = argv[2], temp = out + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << page.str();
    if (!file.flush()) {
      std::cerr << "gen_manpage: cannot write " << temp << '\n';
      return 1;
    }
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::cerr << "gen_manpage: cannot rename " << temp << " to " << out << '\n';
    return 1;
  }
  return 0;
}
