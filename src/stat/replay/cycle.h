#pragma once
#include <cstdint>

// Where a run lies on the generator's cycle. The outputs are bits 16 to 30 of the state, so they
// depend on its low 31 bits alone, and those follow a generator modulo 2^31 of full period (its
// multiplier is 1 modulo 4 and its increment odd): one cycle of 2^31 states that every seed
// starts on. A position counts the steps from state 0; output n is the output of position n.

inline constexpr std::uint64_t kCycleLength = std::uint64_t{1} << 31;
inline constexpr std::uint32_t kCycleStateMask = 0x7FFFFFFF;

// The state `steps` steps after `state`, by squaring the step: a few dozen multiplications
// however far.
std::uint32_t state_ahead(std::uint32_t state, std::uint64_t steps);

// The state of a position, 0 to kCycleLength - 1.
std::uint32_t cycle_state(std::uint64_t position);

// The position whose state agrees with `state` in its low 31 bits. Modulo 2^k the states repeat
// every 2^k steps, so the position is found bit by bit from the lowest: of the two positions that
// agree in the bits below, one more step of 2^k keeps the state's bit k and the other flips it.
std::uint64_t cycle_position(std::uint32_t state);

// How far `to` lies after `from` on the cycle, 0 to kCycleLength - 1.
std::uint64_t cycle_distance(std::uint64_t from, std::uint64_t to);
