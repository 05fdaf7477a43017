// Path assembly from the parts of other paths, with the Windows rules of the
// runtime's path split and make: "X:" is a drive, '\' and '/' both end folders,
// the extension runs from the name's last '.'.
#include <cstring>
#include <string>

#include "korvel_Memory.h"
#include "korvel_String.h"
#include "path_names.h"

using qelpath::IsSeparator;

namespace {

struct PathParts {
  std::string drive, dir, name, ext;
};

PathParts Split(LPCSTR path) {
  PathParts parts;
  if (!path) return parts;
  const char* p = path;
  if (p[0] && p[1] == ':') {
    parts.drive.assign(p, 2);
    p += 2;
  }
  const char* lastSeparator = nullptr;
  for (const char* q = p; *q; ++q)
    if (IsSeparator(*q)) lastSeparator = q;
  const char* file = p;
  if (lastSeparator) {
    parts.dir.assign(p, static_cast<std::size_t>(lastSeparator + 1 - p));
    file = lastSeparator + 1;
  }
  const char* dot = std::strrchr(file, '.');
  if (dot) {
    parts.name.assign(file, static_cast<std::size_t>(dot - file));
    parts.ext = dot;
  } else {
    parts.name = file;
  }
  return parts;
}

std::string Make(const std::string& drive, const std::string& dir, const std::string& name,
                 const std::string& ext) {
  std::string path;
  if (!drive.empty()) {
    path += drive[0];
    path += ':';
  }
  if (!dir.empty()) {
    path += dir;
    // A folder given without its closing separator gets the one it already uses.
    if (!IsSeparator(dir.back()))
      path += dir.find('/') != std::string::npos && dir.find('\\') == std::string::npos ? '/' : '\\';
  }
  path += name;
  if (!ext.empty()) {
    if (ext[0] != '.') path += '.';
    path += ext;
  }
  return path;
}

}  // namespace

LPSTR qelStrMakePath(LPSTR lpszPath, LPCSTR lpszDrive, LPCSTR lpszDir, LPCSTR lpszName,
                     LPCSTR lpszExt) {
  // Each argument is split once, however many parts are taken from it; all are
  // split before anything is written, so the target may be one of them.
  LPCSTR sources[4] = {lpszDrive, lpszDir, lpszName, lpszExt};
  PathParts parts[4];
  for (int i = 0; i < 4; ++i) {
    int earlier = -1;
    for (int j = 0; j < i && earlier < 0; ++j)
      if (sources[j] == sources[i]) earlier = j;
    parts[i] = earlier >= 0 ? parts[earlier] : Split(sources[i]);
  }
  std::string path = Make(parts[0].drive, parts[1].dir, parts[2].name, parts[3].ext);

  if (!lpszPath) {
    auto* copy = static_cast<LPSTR>(
        qelMemAlloc(static_cast<DWORD>(path.size() + 1), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (copy) std::memcpy(copy, path.c_str(), path.size() + 1);
    return copy;
  }
  // The caller's buffer holds MAX_PATH bytes: a longer path is cut there, never past it.
  qelCHECK_BASE(path.size() < MAX_PATH, nullptr, qelMsgOutOfRange);
  std::size_t len = path.size() < MAX_PATH ? path.size() : MAX_PATH - 1;
  std::memcpy(lpszPath, path.data(), len);
  lpszPath[len] = 0;
  return lpszPath;
}
