/*
 * Turns drive letters into folders from $ZEMBRA_DRIVES, a list of letter=type:folder entries
 * parted by semicolons. GetDriveType and DriveFolderOf check the name's form, then call Lookup,
 * which takes the first well-formed entry for the letter, in upper or lower case.
 */
#include "platform/drives.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

struct Mapping {
  UINT type = win::DRIVE_NO_ROOT_DIR;
  std::string folder;
};

UINT TypeByName(const std::string& name) {
  static const struct {
    const char* name;
    UINT type;
  } kTypes[] = {{"removable", win::DRIVE_REMOVABLE}, {"fixed", win::DRIVE_FIXED}, {"remote", win::DRIVE_REMOTE},
                {"cdrom", win::DRIVE_CDROM},         {"ramdisk", win::DRIVE_RAMDISK}};
  for (const auto& t : kTypes)
    if (name == t.name) return t.type;
  return win::DRIVE_UNKNOWN;
}

// The mapping of one letter, read from the setting at every call (tests change it).
Mapping Lookup(char letter) {
  Mapping found;
  const char* setting = std::getenv("ZEMBRA_DRIVES");
  if (!setting) return found;
  const std::string text = setting;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    const std::string entry = text.substr(pos, end - pos);
    pos = end + 1;
    const std::size_t colon = entry.find(':');
    if (entry.size() < 3 || entry[1] != '=' || colon == std::string::npos) continue;
    if (std::tolower(static_cast<unsigned char>(entry[0])) != std::tolower(static_cast<unsigned char>(letter)))
      continue;
    // In "d=cdrom:/media/d" the colon is at 7, so the type is the 5 characters from 2 and the
    // folder all that follows the colon.
    found.type = TypeByName(entry.substr(2, colon - 2));
    found.folder = entry.substr(colon + 1);
    // A matching entry with an unknown type or no folder ends the search as no drive; a later
    // entry for the letter is not tried.
    if (found.type == win::DRIVE_UNKNOWN || found.folder.empty()) found = Mapping{};
    return found;
  }
  return found;
}

bool IsDriveName(const char* name) {
  // An empty name fails at isalpha, so name[1] is not read past the terminator.
  return name && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

}  // namespace

namespace win {

UINT GetDriveType(LPCSTR root) {
  if (!IsDriveName(root)) return DRIVE_UNKNOWN;
  const char* rest = root + 2;
  if (*rest && std::strcmp(rest, "\\") != 0 && std::strcmp(rest, "/") != 0) return DRIVE_UNKNOWN;
  return Lookup(root[0]).type;
}

}  // namespace win

namespace plat {

bool DriveFolderOf(const std::string& name, std::string& folder, std::string& rest) {
  if (!IsDriveName(name.c_str())) return false;
  const Mapping m = Lookup(name[0]);
  if (m.type == win::DRIVE_NO_ROOT_DIR) return false;
  folder = m.folder;
  // Keeps the separator: "c:\data" gives "\data", and "c:" gives an empty rest.
  rest = name.substr(2);
  return true;
}

}  // namespace plat
