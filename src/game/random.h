// The one random generator of the game and the simulator: splitmix64, which gives the same
// numbers on every platform, so that a seed means the same boards everywhere.
#pragma once

#include <cstdint>

namespace sapper {

// Advances state and gives the next number of the sequence.
inline std::uint64_t NextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The number that follows the state x, x left as it is: a mixing of x's bits, for deriving one
// seed from others.
inline std::uint64_t MixBits(std::uint64_t x) { return NextRandom(x); }

}  // namespace sapper
