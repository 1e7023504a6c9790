// The third file of a position kept for resuming: which record the game
// goes on in, and that record as it stood at the prompt, bound to the save
// by the save's digest.
//   cribbage-resume 1
//   save HHHHHHHHHHHHHHHH      (FNV-1a 64 of RIRO.SAV's text)
//   record NAME                (or "-": the game was not recorded)
//   ...the record's own lines...
#include <cstdio>

#include "game/position_keeping.h"
#include "records/record.h"
#include "save/fnv1a.h"

// They only compute: outside namespace game, the page's module does not
// prepare them for a wait they never reach.
namespace resume_file {

using game::fnv1a64;
using game::Opponent;
using game::ResumeRecord;

namespace {

constexpr const char* kVersionLine = "cribbage-resume 1";

std::string hex16(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

bool validRecordName(const std::string& name) {
  // YYYYMMDD-HHMMSS-NN.rec, and nothing that could leave games/.
  if (name.size() != 22 || name.compare(18, 4, ".rec") != 0 || name[8] != '-' || name[15] != '-')
    return false;
  for (size_t i = 0; i < 18; ++i)
    if (i != 8 && i != 15 && (name[i] < '0' || name[i] > '9')) return false;
  return true;
}

}  // namespace

std::string resumeRecordText(const std::string& saveText, const std::string& recordName,
                             const std::string& recordText) {
  return std::string(kVersionLine) + "\nsave " + hex16(fnv1a64(saveText)) + "\nrecord " +
         (recordName.empty() ? "-" : recordName) + "\n" + (recordName.empty() ? "" : recordText);
}

ResumeRecord readResumeRecord(const std::string& text, const std::string& saveText,
                              Opponent opponent, const std::string& where) {
  ResumeRecord r;
  const auto fail = [&](const std::string& problem) {
    r.problem = problem;
    return r;
  };
  const std::string head =
      std::string(kVersionLine) + "\nsave " + hex16(fnv1a64(saveText)) + "\nrecord ";
  if (text.compare(0, head.size(), head) != 0) {
    return fail(text.compare(0, 18, std::string(kVersionLine) + "\n") != 0
                    ? where + " is not a resume file"
                    : where + " belongs to another save");
  }
  const size_t nameEnd = text.find('\n', head.size());
  if (nameEnd == std::string::npos) return fail(where + " is cut short");
  const std::string name = text.substr(head.size(), nameEnd - head.size());
  const std::string record = text.substr(nameEnd + 1);
  if (name == "-") {
    if (!record.empty()) return fail(where + " is garbled");
  } else {
    if (!validRecordName(name)) return fail(where + " names no record");
    const records::ReadResult read = records::readRecord(record);
    // Lines numbered in the file, behind its three of its own.
    if (!read.ok)
      return fail(where + ": " + (read.line ? "line " + std::to_string(read.line + 3) + ": " : "") +
                  read.problem);
    if (read.record.finished) return fail(where + ": the game in it is over");
    if (read.record.opponent != game::nameOf(opponent))
      return fail(where + " belongs to another game");
    r.name = name;
    r.text = record;
  }
  r.ok = true;
  return r;
}

}  // namespace resume_file
