// Creation of folder paths, one part at a time from the current folder.
#include <cstring>
#include <string>

#include "korvel_Tools.h"
#include "platform/files.h"
#include "tool_args.h"

using qel_tools::IsText;

namespace {

constexpr size_t kMaxPath = 255;  // longer paths are refused

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDrive(const std::string& s) {
  return s.size() == 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// Enters one part of a path: as written, else the entry whose name differs only in case.
bool Enter(const std::string& part) {
  return !IsDrive(part) && (plat::ChangeFolder(part) || plat::ChangeFolder(plat::NativePath(part)));
}

}  // namespace

int qelMultipleMkdir(LPCSTR lpszPath, LPCSTR lpszBase, qelMKDIRCALLBACK Callback, LPARAM lParam) {
  if (!IsText(lpszPath) || (lpszBase && !IsText(lpszBase))) return 0;
  std::string path = lpszPath;
  if (path.empty()) return 1;
  if (path.size() > kMaxPath) return 0;

  std::string saved;
  if (lpszBase) {
    saved = plat::CurrentFolder();
    if (saved.empty()) return 0;
  }
  auto fail = [&] {
    if (lpszBase) plat::ChangeFolder(saved);
    return 0;
  };
  if (lpszBase && *lpszBase && !Enter(lpszBase)) return fail();
  if (IsSeparator(path[0]) && !plat::ChangeFolder("/")) return fail();

  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || Enter(part)) continue;
    if (IsDrive(part) || !plat::MakeFolder(part) || !plat::ChangeFolder(part)) return fail();
    if (Callback) Callback(plat::CurrentFolder().c_str(), lParam);
  }
  if (lpszBase) plat::ChangeFolder(saved);
  return 1;
}

int qelCreateDestinationFolder(LPCSTR lpszFilePath, qelMKDIRCALLBACK Callback, LPARAM lParam) {
  if (!IsText(lpszFilePath)) return 0;
  std::string file = lpszFilePath;
  std::string drive;
  if (file.size() >= 2 && IsDrive(file.substr(0, 2))) {
    drive = file.substr(0, 2);
    file = file.substr(2);
  }
  size_t last = file.find_last_of("\\/");
  std::string folder = last == std::string::npos ? std::string() : file.substr(0, last + 1);
  return qelMultipleMkdir(folder.c_str(), drive.c_str(), Callback, lParam);
}
