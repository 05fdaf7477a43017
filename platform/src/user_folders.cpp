#include "platform/user_folders.h"

#include <cstdlib>
#include <fstream>

#include "platform/files.h"

namespace plat {
namespace {

std::string Home() {
  std::string h = HomeFolder();
  if (h.size() > 1) h.pop_back();  // no trailing '/' except for the root
  return h;
}

// An absolute folder from an environment variable, else the fallback.
std::string EnvBase(const char* var, const std::string& fallback) {
  const char* v = std::getenv(var);
  std::string s = (v && *v == '/') ? v : fallback;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string ConfigHome() { return EnvBase("XDG_CONFIG_HOME", Home() + "/.config"); }
std::string DataHome() { return EnvBase("XDG_DATA_HOME", Home() + "/.local/share"); }

// Reads XDG_<name>_DIR from user-dirs.dirs: a quoted "$HOME/..." or absolute path.
// Anything else, or no such line, gives the fallback.
std::string UserDir(const char* name, const std::string& fallback) {
  std::ifstream in(ConfigHome() + "/user-dirs.dirs");
  std::string key = std::string("XDG_") + name + "_DIR=";
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    size_t pos = start + key.size();
    if (pos >= line.size() || line[pos] != '"') continue;
    std::string value;
    bool closed = false;
    for (++pos; pos < line.size(); ++pos) {
      char c = line[pos];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c == '\\' && pos + 1 < line.size()) c = line[++pos];
      value += c;
    }
    if (!closed) continue;
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
      value = Home() + value.substr(5);
    else if (value.empty() || value[0] != '/')
      continue;
    found = value;  // the last valid line wins, as when the file is sourced
  }
  if (found.empty()) return fallback;
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  return found;
}

}  // namespace

std::string UserFolderPath(UserFolder which) {
  switch (which) {
    case UserFolder::Desktop:
      return UserDir("DESKTOP", Home() + "/Desktop");
    case UserFolder::Documents:
      return UserDir("DOCUMENTS", Home());
    case UserFolder::Templates:
      return UserDir("TEMPLATES", Home());
    case UserFolder::DataHome:
      return DataHome();
    case UserFolder::Applications:
      return DataHome() + "/applications";
    case UserFolder::Fonts:
      return DataHome() + "/fonts";
    case UserFolder::Autostart:
      return ConfigHome() + "/autostart";
  }
  return "";
}

}  // namespace plat
