// Collecting a consecutively numbered series of files ("shot1.png", "shot2.png" ...).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "korvel_Memory.h"
#include "korvel_PathFinder.h"
#include "korvel_String.h"

namespace {

struct NumberedPath {
  std::string path;
  unsigned long long number;
};

// The paths as a token array: the pointer array, then the texts, in one tracked block.
LPSTR* MakeTokenArray(const std::vector<NumberedPath>& paths) {
  std::size_t textBytes = 0;
  for (const NumberedPath& p : paths) textBytes += p.path.size() + 1;
  std::size_t size = (paths.size() + 1) * sizeof(LPSTR) + textBytes;
  if (size > 0xFFFFFFFFu) return nullptr;
  auto* tokens = static_cast<LPSTR*>(
      qelMemAlloc(static_cast<DWORD>(size), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  if (!tokens) return nullptr;
  auto* text = reinterpret_cast<char*>(tokens + paths.size() + 1);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    tokens[i] = text;
    std::memcpy(text, paths[i].path.c_str(), paths[i].path.size() + 1);
    text += paths[i].path.size() + 1;
  }
  tokens[paths.size()] = nullptr;
  return tokens;
}

// The stem of the first path: up to its last '.' when that comes after its last separator.
std::size_t StemLength(const std::string& path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.find_last_of("/\\");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return dot;
  return path.size();
}

// The number after the shared beginning: at least one digit, then the end or a '.'.
bool ReadNumber(const std::string& path, std::size_t from, unsigned long long& number) {
  number = 0;
  std::size_t i = from;
  for (; i < path.size() && path[i] >= '0' && path[i] <= '9'; ++i) {
    if (number > (~0ull - 9) / 10) return false;  // too long to be a sequence number
    number = number * 10 + static_cast<unsigned>(path[i] - '0');
  }
  return i > from && (i == path.size() || path[i] == '.');
}

bool NumFilesCompare(const NumberedPath& a, const NumberedPath& b) { return a.number < b.number; }

}  // namespace

LPSTR* qelNumFilesAlloc(LPCSTR lpszDirectory, LPCSTR lpszFilter) {
  std::vector<NumberedPath> paths;
  {
    qelCPathFinder finder(lpszDirectory, lpszFilter, nullptr, nullptr, nullptr);
    while (LPCSTR path = finder.FindNext()) paths.push_back({path, 0});
  }
  if (paths.size() < 2) return MakeTokenArray(paths);

  std::size_t common = StemLength(paths[0].path);
  for (const NumberedPath& p : paths) {
    std::size_t n = 0;
    while (n < common && n < p.path.size() && p.path[n] == paths[0].path[n]) ++n;
    common = n;
  }
  bool series = common > 0;
  for (std::size_t i = 0; series && i < paths.size(); ++i)
    series = ReadNumber(paths[i].path, common, paths[i].number);
  if (series) {
    std::stable_sort(paths.begin(), paths.end(), NumFilesCompare);
    for (std::size_t i = 1; series && i < paths.size(); ++i) series = paths[i].number == paths[0].number + i;
  }
  if (!series) paths.clear();
  return MakeTokenArray(paths);
}

LPSTR* qelNumFilesFree(LPSTR* lplpszFilePathNames) { return qelStrTokFree(lplpszFilePathNames); }
