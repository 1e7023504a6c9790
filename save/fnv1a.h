// The digest of the save files: FNV-1a, 64 bits. The one copy of it in the
// program.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The standard offset basis. Files written before the basis was corrected
// used one with a digit missing (kOldFnvOffsetBasis); they are still read.
inline constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;
inline constexpr uint64_t kOldFnvOffsetBasis = 1469598103934665603ull;
inline constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv1a64(std::string_view text, uint64_t basis = kFnvOffsetBasis);

}  // namespace game
