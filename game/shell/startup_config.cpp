#include "shell/startup_config.h"

#include <cctype>
#include <cstdio>

#include "korvel_Par.h"
#include "platform/class_file.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/registry.h"

std::string g_strVolumeFolder;

namespace {

constexpr const char* kDriveOrder = "cdefghijklmnopqrstuvwxyzba";
constexpr const char* kDefaultPattern = "*.vol;*.v01";

std::string ReadLanguage() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kGameRegistryKey, win::KEY_ALL_ACCESS, &key, &disposition) !=
      win::ERROR_SUCCESS)
    return {};
  char buffer[255] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  std::string language;
  if (win::RegQueryValueEx(key, "Language", &type, reinterpret_cast<BYTE*>(buffer), &size) == win::ERROR_SUCCESS &&
      type == win::REG_SZ) {
    buffer[sizeof buffer - 1] = 0;
    language = buffer;
  }
  win::RegCloseKey(key);
  return language;
}

bool Exists(const std::string& name) {
  CFileStatus status;
  return CFile::GetStatus(name.c_str(), status) != 0;
}

// Leaves the working folder in the "Vol\" folder of the first CD-ROM drive holding both
// volumes (or of the last one that could be entered).
void FindVolumesOnDrives() {
  for (const char* letter = kDriveOrder; *letter; ++letter) {
    g_strVolumeFolder = std::string(1, *letter) + ":\\";
    if (win::GetDriveType(g_strVolumeFolder.c_str()) != win::DRIVE_CDROM) continue;
    g_strVolumeFolder += "Vol\\";
    plat::ChangeFolder(g_strVolumeFolder);  // a drive that cannot be entered is passed over below
    if (Exists(g_strVolumeFolder + "zembra.vol") && Exists(g_strVolumeFolder + "sec.vol")) return;
  }
}

}  // namespace

std::string VolumePatternForLanguage(const std::string& language) {
  std::string lower = language;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int n = 1; n <= 25; ++n) {
    char code[8];
    std::snprintf(code, sizeof code, "v%02d", n);
    if (lower == code) return std::string("*.vol;*.") + code;
  }
  return kDefaultPattern;
}

void ConfigureDataVolumes() {
  const std::string language = ReadLanguage();
  if (!Exists("zembra.vol") || !Exists("sec.vol")) FindVolumesOnDrives();
  const std::string pattern = VolumePatternForLanguage(language);
  qelCPar::DefaultSetString("File", "SearchPath", pattern.c_str());
  qelCPar::DefaultSetString("Volume", "Path", pattern.c_str());
}
