// zsetup: does for a build tree what an installer does: gives the game's registry
// key the values the game and the launcher expect, where they are missing. A value
// that is there, whatever its type, is the player's and stays as it is.
//
//   zsetup --install-dir FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "korvel_Tools.h"
#include "platform/files.h"

namespace {

constexpr char kGameKey[] = "Software\\Brellun\\Zembra\\Retail";

struct Setting {
  const char* name;
  std::string text;  // a text value when not empty
  DWORD number;      // else this 32-bit number
};

// A text value, or "" when it is missing or no text.
std::string ReadText(HKEY key, const char* name) {
  DWORD size = 0;
  if (!qelRegGetString(key, name, nullptr, &size) || size == 0) return "";
  std::string text(size, '\0');
  if (!qelRegGetString(key, name, text.data(), &size) || size == 0) return "";
  text.resize(size - 1);
  return text;
}

int Usage() {
  std::fputs("usage: zsetup --install-dir FOLDER\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 2 || args[0] != "--install-dir" || args[1].empty()) return Usage();
  const std::string installDir = plat::FullPath(args[1]);
  const std::string saveDir = plat::DataFolder() + "saves";

  // Joystick inputs in the input library's numbers: 33 to 36 the stick's
  // directions, 1 and 3 the first and third buttons.
  const Setting settings[] = {
      {"InstallDir", installDir, 0}, {"Music Volume", "", 5}, {"FX Volume", "", 5}, {"Low Details", "", 0},
      {"SaveGamePath", saveDir, 0},  {"Left", "", 33},        {"Right", "", 34},    {"Up", "", 35},
      {"Down", "", 36},              {"Jump", "", 1},         {"Punch", "", 3},
      {"Language", "v01", 0},
  };

  HKEY key = qelRegOpenCreate(win::HKEY_CURRENT_USER, kGameKey);
  if (!key) {
    std::fprintf(stderr, "zsetup: cannot open the registry key %s\n", kGameKey);
    return 1;
  }
  int failed = 0;
  for (const Setting& s : settings) {
    if (qelRegGetString(key, s.name, nullptr, nullptr)) continue;  // there: the player's
    const int ok = s.text.empty() ? qelRegSetInt(key, s.name, s.number) : qelRegSetString(key, s.name, s.text.c_str());
    if (!ok) {
      std::fprintf(stderr, "zsetup: cannot write %s\n", s.name);
      ++failed;
    } else if (s.text.empty()) {
      std::printf("zsetup: %s = %u\n", s.name, static_cast<unsigned>(s.number));
    } else {
      std::printf("zsetup: %s = %s\n", s.name, s.text.c_str());
    }
  }
  // The game saves into the folder it is given; an installer makes it, and the
  // player's own folder is theirs to make.
  if (ReadText(key, "SaveGamePath") == saveDir && !plat::MakeFolders(saveDir)) {
    std::fprintf(stderr, "zsetup: cannot make the save folder %s\n", saveDir.c_str());
    ++failed;
  }
  qelRegClose(key);
  return failed ? 1 : 0;
}
