// The one small generator of the strategies and the arena: splitmix64, a
// 64-bit state stepped by a constant and mixed. Cheap to seed from any
// number, so a game or a decision draws from its own seed alone.
#pragma once

#include <cstdint>

namespace scoring {

// Steps state and returns the next 64 random bits.
inline uint64_t splitmix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace scoring
