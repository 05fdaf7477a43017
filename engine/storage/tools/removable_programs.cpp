// Entries of the list of removable programs in the registry store.
#include <cstring>

#include "korvel_Tools.h"
#include "tool_args.h"

using qel_tools::IsName;
using qel_tools::IsText;

namespace {

// Keeps one subkey per program under this key, holding its display name and uninstall command.
// Asking and removing only open the list, while adding creates the list and the entry where they
// are missing. Each function closes the keys it opened before it returns, so no handle outlives a
// call.
constexpr char kList[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Opens the list's key; the store starts without it, which means an empty list.
LONG OpenList(HKEY& list) {
  return win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, kList, win::KEY_ALL_ACCESS, &list);
}

bool SetText(HKEY key, LPCSTR name, LPCSTR text) {
  // The size includes the terminator, so empty text is still stored as one byte.
  return win::RegSetValueEx(key, name, win::REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>(std::strlen(text) + 1)) == win::ERROR_SUCCESS;
}

}  // namespace

int qelIsAddRemProg(LPCSTR lpszName) {
  HKEY list = nullptr;
  if (!IsName(lpszName) || OpenList(list) != win::ERROR_SUCCESS) return 0;
  HKEY entry = nullptr;
  // The subkey alone decides; its values are not read.
  bool found = win::RegOpenKeyEx(list, lpszName, win::KEY_ALL_ACCESS, &entry) == win::ERROR_SUCCESS;
  if (found) win::RegCloseKey(entry);
  win::RegCloseKey(list);
  return found ? 1 : 0;
}

int qelAddAddRemProg(LPCSTR lpszName, LPCSTR lpszDisplayName, LPCSTR lpszUninstall) {
  if (!IsName(lpszName) || !IsText(lpszDisplayName) || !IsText(lpszUninstall)) return 0;
  HKEY list = nullptr;
  if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, kList, win::KEY_ALL_ACCESS, &list, nullptr) !=
      win::ERROR_SUCCESS)
    return 0;
  HKEY entry = nullptr;
  bool ok = win::RegCreateKeyEx(list, lpszName, win::KEY_ALL_ACCESS, &entry, nullptr) == win::ERROR_SUCCESS;
  // The entry has a handle of its own, so the list can be closed before the values are written.
  win::RegCloseKey(list);
  if (!ok) return 0;
  ok = SetText(entry, "DisplayName", lpszDisplayName) && SetText(entry, "UninstallString", lpszUninstall);
  win::RegCloseKey(entry);
  return ok ? 1 : 0;
}

int qelRemoveAddRemProg(LPCSTR lpszName) {
  if (!IsName(lpszName)) return 0;
  HKEY list = nullptr;
  LONG rc = OpenList(list);
  // Without a list the program is already absent, which counts as removed; other errors are
  // failures.
  if (rc == win::ERROR_FILE_NOT_FOUND) return 1;
  if (rc != win::ERROR_SUCCESS) return 0;
  HKEY entry = nullptr;
  int result = 1;
  if (win::RegOpenKeyEx(list, lpszName, win::KEY_ALL_ACCESS, &entry) == win::ERROR_SUCCESS) {
    // Opened only to learn that the entry is there, and closed again before the key is deleted.
    win::RegCloseKey(entry);
    result = win::RegDeleteKey(list, lpszName) == win::ERROR_SUCCESS ? 1 : 0;
  }
  win::RegCloseKey(list);
  return result;
}
