// Reading a headless transcript: which texts were printed, and how often.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace transcript {

// A "text ROW COL COLOUR "TEXT"" line that prints exactly text.
inline bool printsText(const std::string& line, const std::string& text) {
  const std::string quoted = "\"" + text + "\"";
  return line.rfind("text ", 0) == 0 && line.size() >= quoted.size() &&
         line.compare(line.size() - quoted.size(), quoted.size(), quoted) == 0;
}

// How many times text was printed.
inline int timesPrinted(const platform::Headless& backend, const std::string& text) {
  const auto& lines = backend.lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return printsText(l, text); }));
}

inline bool printed(const platform::Headless& backend, const std::string& text) {
  return timesPrinted(backend, text) > 0;
}

// How many lines are exactly line ("wait", "end script", ...).
inline int timesLine(const platform::Headless& backend, const std::string& line) {
  return static_cast<int>(std::count(backend.lines().begin(), backend.lines().end(), line));
}

// The text lines alone, in order.
inline std::vector<std::string> textLines(const platform::Headless& backend) {
  std::vector<std::string> out;
  for (const auto& line : backend.lines())
    if (line.rfind("text ", 0) == 0) out.push_back(line);
  return out;
}

}  // namespace transcript
