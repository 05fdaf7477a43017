#include "shell/startup_config.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "korvel_Par.h"
#include "korvel_VolFile.h"
#include "platform/class_file.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/registry.h"

std::string g_strVolumeFolder;

namespace {

constexpr const char* kDriveOrder = "cdefghijklmnopqrstuvwxyzba";
constexpr const char* kDefaultPattern = "*.vol;*.v01";
constexpr const char* kVolumes[] = {"zembra.vol", "sec.vol"};

std::vector<std::string> g_searchedFolders;

// A text value of the game's key ("" when missing or unreadable), read into a buffer of
// the given size.
std::string ReadText(const char* value, DWORD capacity) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kGameRegistryKey, win::KEY_ALL_ACCESS, &key, &disposition) !=
      win::ERROR_SUCCESS)
    return {};
  std::vector<char> buffer(capacity + 1, 0);
  DWORD size = capacity;
  DWORD type = 0;
  std::string text;
  if (win::RegQueryValueEx(key, value, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) == win::ERROR_SUCCESS &&
      type == win::REG_SZ)
    text = buffer.data();
  win::RegCloseKey(key);
  return text;
}

bool Exists(const std::string& name) {
  CFileStatus status;
  return CFile::GetStatus(name.c_str(), status) != 0;
}

bool BothVolumesIn(const std::string& folder) {
  return Exists(folder + kVolumes[0]) && Exists(folder + kVolumes[1]);
}

// Leaves the working folder in the "Vol\" folder of the first CD-ROM drive holding both
// volumes (or of the last one that could be entered); true when one holds them.
bool FindVolumesOnDrives() {
  for (const char* letter = kDriveOrder; *letter; ++letter) {
    g_strVolumeFolder = std::string(1, *letter) + ":\\";
    if (win::GetDriveType(g_strVolumeFolder.c_str()) != win::DRIVE_CDROM) continue;
    g_strVolumeFolder += "Vol\\";
    g_searchedFolders.push_back(plat::NativePath(g_strVolumeFolder));
    plat::ChangeFolder(g_strVolumeFolder);  // a drive that cannot be entered is passed over below
    if (BothVolumesIn(g_strVolumeFolder)) return true;
  }
  return false;
}

// The folder the game was installed into ("InstallDir", which the launcher reads too), when
// it holds both volumes: the working folder becomes it.
void FindVolumesInInstallFolder() {
  std::string folder = ReadText("InstallDir", 1024);
  if (folder.empty()) return;
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  g_searchedFolders.push_back(plat::NativePath(folder));
  if (BothVolumesIn(folder)) plat::ChangeFolder(folder);
}

// The mounted volume of this file name, if any.
bool Mounted(const char* volume) {
  for (DWORD i = 0; i < qelCVolFile::kMaxVolumes; ++i) {
    const qelCVolFile::CVolInfo& info = qelCVolFile::m_Volumes[i];
    if (!info.m_lpVolume || !info.m_lpszFullPath) continue;
    std::string path = info.m_lpszFullPath;
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) path.erase(0, slash + 1);
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (path == volume) return true;
  }
  return false;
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
  const std::string language = ReadText("Language", 255);
  g_searchedFolders.assign(1, plat::CurrentFolder());
  // Nothing found on the drives: the installation folder is looked at last.
  if (!BothVolumesIn("") && !FindVolumesOnDrives()) FindVolumesInInstallFolder();
  const std::string pattern = VolumePatternForLanguage(language);
  qelCPar::DefaultSetString("File", "SearchPath", pattern.c_str());
  qelCPar::DefaultSetString("Volume", "Path", pattern.c_str());
}

std::string MissingVolumesMessage() {
  std::string missing;
  int count = 0;
  bool tooMany = false;
  const DWORD most = qelCVolFile::kMaxVolumes;
  for (const char* volume : kVolumes) {
    if (Mounted(volume)) continue;
    missing += std::string(count++ ? " and " : "") + volume;
    if (!Exists(volume)) {
      missing += " (not found)";
    } else if (qelCVolFile::m_dwVolumesNum >= most && qelCVolume::IsReadable(volume)) {
      // A sound volume that the full table of mounted volumes had no room for.
      missing += " (not mounted: " + std::to_string(most) +
                 " other volumes, the most that can be mounted, were mounted before it)";
      tooMany = true;
    } else {
      missing += " (damaged: it cannot be read)";
    }
  }
  if (count == 0) return {};
  std::string message = "Zembra cannot start without its data volume";
  message += (count > 1 ? "s " : " ") + missing + ".\nFolders searched:";
  for (const std::string& folder : g_searchedFolders) message += "\n  " + folder;
  if (tooMany)
    return message + "\nAt most " + std::to_string(most) +
           " volumes can be mounted: move the other volume files out of the folder that holds zembra.vol and "
           "sec.vol.";
  return message + "\nStart the game in the folder that holds zembra.vol and sec.vol, or install it again.";
}
