// The files the arena and the table tools read and write: the file of hands
// (cribbage-arena --hands) and the generated tables under
// scoring/strategies/data/.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tools {

// Calls take(fields) for each hand of the file at path that began with both
// scores below 60, so that no hand was cut short by the end of the game;
// take says whether it used the hand. A hand is a line of at least n
// integers (the first two are the scores); '#' lines and lines with fewer
// numbers are passed over. Returns the hands used, or -1 after saying why
// the file could not be read.
template <int n, class Take>
long forEachMeasuredHand(const char* path, Take take) {
  FILE* in = std::fopen(path, "r");
  if (!in) {
    std::perror(path);
    return -1;
  }
  long used = 0;
  char line[256];
  while (std::fgets(line, sizeof line, in)) {
    if (line[0] == '#') continue;
    int fields[n] = {};
    const char* at = line;
    int got = 0;
    for (; got < n; ++got) {
      char* end;
      const long value = std::strtol(at, &end, 10);
      if (end == at) break;
      fields[got] = static_cast<int>(value);
      at = end;
    }
    if (got < n || fields[0] >= 60 || fields[1] >= 60) continue;
    if (take(static_cast<const int*>(fields))) ++used;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    std::fprintf(stderr, "%s: could not be read to the end\n", path);
    return -1;
  }
  return used;
}

// Opens a generated table for writing; null after saying why not.
inline FILE* openTable(const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) std::perror(path);
  return out;
}

// Closes a generated table: 0, or 1 after saying that the file is not
// whole (a full disk, an I/O error).
inline int closeTable(FILE* out, const char* path) {
  const bool failed = std::ferror(out) != 0;
  if (std::fclose(out) != 0 || failed) {
    std::fprintf(stderr, "%s: not written whole\n", path);
    return 1;
  }
  return 0;
}

}  // namespace tools
