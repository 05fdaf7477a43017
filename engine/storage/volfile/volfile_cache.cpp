// The cache folder: where written files go and where a cached copy is preferred
// on reading. A cache path never leads out of the cache folder, whatever the
// source name holds (".." parts, drives, absolute paths).
#include <cstring>
#include <string>

#include "platform/files.h"
#include "strings/path_names.h"
#include "volfile_internal.h"

using qelpath::HasParentPart;
using qelpath::RootRelative;

void qelCVolFile::SetCachePath(LPCSTR lpszPath, int fRestoreSubfolders) {
  m_szCachePath[0] = 0;
  m_fCache = 0;
  m_fCacheSubfolders = 0;
  if (!lpszPath || !*lpszPath) return;
  const std::size_t length = std::strlen(lpszPath);
  qelCHECK_TEXT(length < sizeof m_szCachePath, "strlen (lpszPath) < _MAX_PATH", nullptr, qelMsgOutOfRange);
  // A cut folder would be another folder: caching stays off.
  if (length >= sizeof m_szCachePath) return;
  std::memcpy(m_szCachePath, lpszPath, length + 1);
  m_fCache = 1;
  m_fCacheSubfolders = fRestoreSubfolders ? 1 : 0;
}

int qelCVolFile::MakeCachePath(LPCSTR lpszSrcName, std::string& strPath) const {
  strPath.clear();
  if (!m_fCache || !lpszSrcName || !*lpszSrcName) return 0;
  std::string name = RootRelative(lpszSrcName);
  for (char& c : name)
    if (c == '\\') c = '/';
  const std::size_t cut = name.rfind('/');
  std::string folder = cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
  const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
  if (file.empty() || file == "." || file == "..") return 0;
  if (m_fCacheSubfolders && HasParentPart(folder)) {
    qelLOG('W', "%s is not cached: its name leads out of the cache folder", lpszSrcName);
    return 0;
  }
  // The name's folder goes below the cache folder, never from its root.
  std::size_t lead = 0;
  while (lead < folder.size() && folder[lead] == '/') ++lead;
  folder.erase(0, lead);

  // The cache folder is a folder even when it is given without a closing separator.
  std::string cache = m_szCachePath;
  for (char& c : cache)
    if (c == '\\') c = '/';
  if (!cache.empty() && cache.back() != '/') cache += '/';
  strPath = cache + (m_fCacheSubfolders ? folder : std::string()) + file;
  return 1;
}

int qelCVolFile::CheckIfCached(LPCSTR lpszSrcName, std::string& strPath, WIN32_FIND_DATA* lpFindData) const {
  WIN32_FIND_DATA data;
  if (!lpFindData) lpFindData = &data;
  std::memset(lpFindData, 0, sizeof *lpFindData);
  if (!MakeCachePath(lpszSrcName, strPath)) return 0;
  return plat::FindDataOf(strPath, *lpFindData) ? 1 : 0;
}
