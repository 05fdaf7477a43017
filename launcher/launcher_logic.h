// What the launcher does, apart from its window: read its settings, show the
// stored slider position, and on Start, Quit or Escape store the position and
// start the chosen program as the Parts of the window ask.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "launch_settings.h"

namespace launcher {

// Starts `program` with `folder` as its current folder; false with the reason.
using Spawner = std::function<bool(const std::string& program, const std::string& folder, std::string& error)>;

enum class StartResult {
  kStarted,
  kFailed,      // a start was tried and failed: the "Could not create process!" box
  kNotTried,    // no registry key, so no program paths: nothing to start
};

class Launcher {
 public:
  // Reads the registry key and "launch.ini" from `iniPath`; false when the file
  // cannot be read ("Could not open launch.ini!").
  bool ReadSettings(const std::string& iniPath);

  const LaunchIni& Settings() const { return m_ini; }
  // Where the programs lie and start: "InstallDir", or the launcher's own folder
  // when the key is there but names none; nullopt without the key.
  const std::optional<std::string>& InstallDir() const { return m_installDir; }
  bool InstallDirFromRegistry() const { return m_installDirFromRegistry; }
  // The position the slider shows at the start.
  int StartPosition() const { return ClampPosition(m_key ? m_key->ExeStart() : kDefaultPosition); }

  // Start: stores the position, then starts its program. The launcher ends after it.
  StartResult Start(int position, std::string& error, const Spawner& spawn) const;
  StartResult Start(int position, std::string& error) const;
  // Quit stores the position; Escape and closing the window store nothing.
  void Quit(int position) const;

 private:
  std::unique_ptr<GameKey> m_key;
  std::optional<std::string> m_installDir;
  bool m_installDirFromRegistry = false;
  LaunchIni m_ini;
};

}  // namespace launcher
