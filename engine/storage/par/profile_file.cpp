// Private-profile entries in files: the whole file is read, edited and written back.
#include "profile_file.h"

#include <fstream>
#include <iterator>

#include "korvel_Diag.h"
#include "platform/file_status.h"
#include "platform/files.h"

namespace qel_profile {
namespace {

bool Load(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool Store(const std::string& path, const std::string& content) {
  if (plat::WriteFileAtomically(path, content)) return true;
  // Never rewritten in place (where a kill halfway would leave it cut or empty): a
  // file whose folder takes no new file keeps what it has.
  qelLOG('E', "%s not written: it can only be replaced whole, and its folder takes no new file", path.c_str());
  return false;
}

}  // namespace

bool ReadEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  std::string content;
  return Load(strPath, content) && FindEntry(content, lpszSection, lpszKey, strValue);
}

bool WriteEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  std::string content;
  // A missing file starts empty; one that is there but cannot be read is left alone.
  plat::FileStatus status;
  if (!Load(strPath, content) && plat::GetFileStatus(strPath, status)) return false;
  const std::string before = content;
  if (!EditEntry(content, lpszSection, lpszKey, lpszValue)) return false;
  return content == before || Store(strPath, content);
}

}  // namespace qel_profile
