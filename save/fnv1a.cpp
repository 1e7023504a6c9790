/*
 * Folds text bytewise into a 64-bit digest.
 */
#include "save/fnv1a.h"

namespace game {

uint64_t fnv1a64(std::string_view text, uint64_t basis) {
  uint64_t h = basis;
  // Unsigned, so bytes above 127 don't sign-extend.
  for (unsigned char c : text) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

}  // namespace game
