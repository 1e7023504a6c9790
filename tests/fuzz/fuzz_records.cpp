// libFuzzer target for the reader of game records: any bytes are read or
// refused, never crash; a refusal says why and where; a record that is read
// reads back the same from the text written for it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/record.h"
#include "records/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  records::Settings settings;
  records::parseSettings(input, settings, scoring::kStrategyNames);
  const records::ReadResult r = records::readRecord(input);
  if (!r.ok) {
    if (r.problem.empty()) __builtin_trap();
    return 0;
  }
  const records::ReadResult again = records::readRecord(records::recordText(r.record));
  if (!again.ok || !(again.record == r.record)) __builtin_trap();
  return 0;
}
