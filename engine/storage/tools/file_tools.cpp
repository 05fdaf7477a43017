// Existence, trailing separators, the folder chooser and free space.
#include <cstdint>
#include <cstring>

#include "korvel_Tools.h"
#include "platform/files.h"
#include "platform/folder_chooser.h"
#include "tool_args.h"

using qel_tools::IsName;
using qel_tools::IsText;
using qel_tools::IsWindowsForm;

using qelpath::IsSeparator;

// Checks and adjusts path text, then leaves the disk questions and the folder dialog to the
// platform layer. The quota test builds on the free-space query, so an amount that cannot be read
// counts as 0 bytes free. The two separator functions share one rule and work on the text alone.
int qelFileExist(LPCSTR lpszPath) {
  if (!IsName(lpszPath)) return 0;
  std::string path = lpszPath;
  // One closing separator is dropped, so "dir/" is looked up as "dir"; the size test keeps a lone
  // "/" whole.
  if (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return plat::PathMatchExists(path) ? 1 : 0;
}

// The separator added follows the name's own form: Windows-form names (from data
// and settings) get '\', the system's own paths '/'.
int qelDirBackSlash(LPSTR lpszText, DWORD dwSize) {
  if (!lpszText || dwSize == 0) return 0;
  // The search stays inside the buffer; text without a terminator there gets length == dwSize and
  // is refused below.
  const void* end = std::memchr(lpszText, 0, dwSize);
  size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - lpszText) : dwSize;
  if (length == 0 || length == dwSize) return 0;
  if (IsSeparator(lpszText[length - 1])) return 1;
  // The separator and the new terminator need two bytes: "abc" is refused in a buffer of 4 and
  // fits in 5.
  if (length + 2 > dwSize) return 0;
  lpszText[length] = IsWindowsForm(lpszText, length) ? '\\' : '/';
  lpszText[length + 1] = 0;
  return 1;
}

int qelDirBackSlash(std::string& strText) {
  if (strText.empty()) return 0;
  if (!IsSeparator(strText.back())) strText += IsWindowsForm(strText.c_str(), strText.size()) ? '\\' : '/';
  return 1;
}

std::string qelGetDirectory(LPCSTR lpszTitle, LPCSTR lpszInitialFolder) {
  std::string title = IsText(lpszTitle) ? lpszTitle : "";
  std::string initial = IsName(lpszInitialFolder) ? plat::NativePath(lpszInitialFolder) : "";
  return plat::ChooseFolder(title, initial);
}

DWORD qelDiskFree(LPCSTR lpszPath) {
  if (!IsName(lpszPath)) return 0;
  std::string folder = plat::NativePath(lpszPath);
  std::uint64_t bytes = 0;
  if (!plat::FolderExists(folder) || !plat::FreeDiskBytes(folder, bytes)) return 0;
  // Clamped, because a plain cast would wrap: 5 GiB free would read as 1 GiB.
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

int qelQuota(LPCSTR lpszPath, DWORD dwBytes) {
  if (!IsName(lpszPath)) return 0;
  return qelDiskFree(lpszPath) >= dwBytes ? 1 : 0;
}
