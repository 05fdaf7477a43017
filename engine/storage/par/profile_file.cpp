// Private-profile entries in files: the whole file is read, edited and written back.
#include "profile_file.h"

#include <fstream>
#include <iterator>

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
  // A file that may be written in a folder that may not: rewrite it in place.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool ReadEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  std::string content;
  return Load(strPath, content) && FindEntry(content, lpszSection, lpszKey, strValue);
}

bool WriteEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  std::string content;
  Load(strPath, content);  // a missing file starts empty
  const std::string before = content;
  if (!EditEntry(content, lpszSection, lpszKey, lpszValue)) return false;
  return content == before || Store(strPath, content);
}

}  // namespace qel_profile
