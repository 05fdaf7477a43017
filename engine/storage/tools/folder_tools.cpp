// Creation of folder paths, one part at a time from the current folder.
#include <cstring>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tool_args.h"

using qel_tools::IsText;
using qelpath::IsDrive;
using qelpath::IsSeparator;

namespace {

constexpr size_t kMaxPath = 255;  // longer paths are refused

// A name that begins with a drive letter gets the letter's mapped folder in place of the
// drive (the drive-map setting, ZEMBRA_DRIVES); false, with the reason logged, when the
// letter is not mapped. Other names stay as they are.
bool MapDrive(std::string& name) {
  if (!qelpath::HasDrive(name)) return true;
  std::string folder, rest;
  if (!plat::DriveFolderOf(name, folder, rest)) {
    qelLOG('W', "Cannot make the folders of \"%s\": drive %c: is mapped to no folder (ZEMBRA_DRIVES)",
           name.c_str(), name[0]);
    return false;
  }
  name = folder + "/" + rest;
  return true;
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
  std::string base = lpszBase ? lpszBase : "";
  if (!MapDrive(path) || !MapDrive(base)) return 0;

  std::string saved;
  if (lpszBase) {
    saved = plat::CurrentFolder();
    if (saved.empty()) return 0;
  }
  auto fail = [&] {
    if (lpszBase) plat::ChangeFolder(saved);
    return 0;
  };
  if (!base.empty() && !Enter(base)) return fail();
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
  size_t last = file.find_last_of("\\/");
  std::string folder = last == std::string::npos ? std::string() : file.substr(0, last + 1);
  // A drive without a folder ("C:file") is the drive's root.
  if (folder.empty() && qelpath::HasDrive(file)) folder = file.substr(0, 2) + "\\";
  // The empty base keeps the current folder.
  return qelMultipleMkdir(folder.c_str(), "", Callback, lParam);
}
