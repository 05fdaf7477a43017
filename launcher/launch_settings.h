// The launcher's settings: the texts and program names of "launch.ini", and the
// installation folder and slider position from the game's registry key.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace launcher {

// The slider's positions: 0 left, 1 centre, 2 right.
constexpr int kPositions = 3;
constexpr int kDefaultPosition = 2;

struct LaunchIni {
  // Absent keys stay empty: the control shows no text, the position has no program.
  std::optional<std::string> startLabel, quitLabel;
  std::optional<std::string> trackLabel[kPositions];
  // Full paths: the installation folder followed by the file's value.
  std::optional<std::string> exe[kPositions];
};

// The text right after the first `c` in `text`, or nullopt when `c` does not occur.
std::optional<std::string_view> FindValueAfterEquals(std::string_view text, char c);

// "launch.ini" is 8-bit text: a text that is valid UTF-8 stays as it is, any other
// is read as Latin-1 and given in UTF-8.
std::string TextAsUtf8(std::string_view text);

// Reads "launch.ini" text: one setting a line, the key at the line's start, the
// value everything after the line's first '=' (nothing trimmed); lines end with
// CR, LF or both; a key given again takes its last value. The program keys are
// taken only with an installation folder (the registry key could be opened).
LaunchIni ParseLaunchIni(std::string_view text, const std::optional<std::string>& installDir);

// The game's registry key, opened for reading and writing but never created.
class GameKey {
 public:
  static constexpr const char* kPath = "Software\\Brellun\\Zembra\\Retail";
  GameKey();
  ~GameKey();
  GameKey(const GameKey&) = delete;
  GameKey& operator=(const GameKey&) = delete;

  bool IsOpen() const { return m_key != nullptr; }
  // "InstallDir" with a folder separator at its end, or nullopt when the key or
  // the text value is missing.
  std::optional<std::string> InstallDir() const;
  // "ExeStart", or 2 when it is missing or no 4-byte number.
  DWORD ExeStart() const;
  // Writes "ExeStart"; false when the key is not open or the write fails.
  bool StoreExeStart(int position) const;

 private:
  HKEY m_key = nullptr;
};

// A stored position as the slider shows it: clamped to 0 to 2, the stored
// number read as a signed one, as the slider control takes it.
int ClampPosition(DWORD stored);

}  // namespace launcher
