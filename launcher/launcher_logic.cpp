#include "launcher_logic.h"

#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/process.h"

namespace launcher {

bool Launcher::ReadSettings(const std::string& iniPath) {
  m_key = std::make_unique<GameKey>();
  m_installDir = m_key->InstallDir();
  m_installDirFromRegistry = m_installDir.has_value();
  // The program starts in this folder: a relative one is taken from the launcher's
  // current folder now, not from the folder it has already changed to.
  if (m_installDir) {
    std::string full = plat::FullPath(*m_installDir);
    if (!full.empty() && full.back() != '/') full += '/';
    m_installDir = full;
  }
  // A key without "InstallDir" still names programs: they lie beside the launcher.
  if (m_key->IsOpen() && !m_installDir) m_installDir = plat::ProgramFolder();
  std::ifstream file(plat::NativePath(iniPath), std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  m_ini = ParseLaunchIni(text.str(), m_key->IsOpen() ? m_installDir : std::nullopt);
  for (std::optional<std::string>* label : {&m_ini.startLabel, &m_ini.quitLabel, &m_ini.trackLabel[0],
                                            &m_ini.trackLabel[1], &m_ini.trackLabel[2]})
    if (*label) **label = TextAsUtf8(**label);
  return true;
}

StartResult Launcher::Start(int position, std::string& error, const Spawner& spawn) const {
  error.clear();
  if (m_key) m_key->StoreExeStart(position);
  if (!m_key || !m_key->IsOpen() || position < 0 || position >= kPositions) return StartResult::kNotTried;
  const std::optional<std::string>& program = m_ini.exe[position];
  if (!program || !m_installDir) {
    error = "launch.ini names no program for this position";
    return StartResult::kFailed;
  }
  return spawn(plat::NativePath(*program), plat::NativePath(*m_installDir), error) ? StartResult::kStarted
                                                                                   : StartResult::kFailed;
}

StartResult Launcher::Start(int position, std::string& error) const {
  return Start(position, error, plat::SpawnProgram);
}

void Launcher::Quit(int position) const {
  if (m_key) m_key->StoreExeStart(position);
}

}  // namespace launcher
