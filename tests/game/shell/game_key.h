// Values of the game's registry key, for the tests.
#pragma once
#include <cstdint>

namespace game_key {
void SetNumber(const char* name, std::uint32_t value);
void SetText(const char* name, const char* text);
void Remove(const char* name);
// The stored 32-bit number; 0xdeadbeef when there is none.
std::uint32_t Number(const char* name);
}  // namespace game_key
