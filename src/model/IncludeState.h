#pragma once

// The states of an include box of the SIM and port panels, as the builders take them. A grayed
// box is neither set nor cleared: the tests that check or convert a field ask for Set, the tests
// that empty a field ask for Cleared.
namespace IncludeState {
inline constexpr int Cleared = 0;
inline constexpr int Set = 1;
inline constexpr int Grayed = 2;
} // namespace IncludeState
