// The demonstration's own level and sprite files, made when none are given.
#pragma once
#include <string>

namespace demo {

// Writes "demo.lvl" (three planes: far hills, clouds, the ground with gems) and "runner.spr"
// (a small figure of four frames) into folder. False with a reason.
bool make_files(const std::string& folder, std::string& level_path, std::string& sprite_path, std::string& error);

// Colours the demonstration draws with, so that a saved frame can be checked for them.
constexpr unsigned sky = 0xff4080c0u;
constexpr unsigned ground = 0xff8a5a2au;
constexpr unsigned grass = 0xff30a040u;
constexpr unsigned runner = 0xffe03030u;

}  // namespace demo
