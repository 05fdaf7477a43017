// Small helpers over the registry: chained key opening and typed values.
#include <cstring>
#include <vector>

#include "korvel_Tools.h"
#include "tool_args.h"

using qel_tools::IsName;
using qel_tools::IsText;

namespace {

// Reads a value whole in one query, so that the size it reports is the size of the
// bytes it hands over even while another process rewrites the value.
LONG ReadValue(HKEY key, LPCSTR name, DWORD& type, std::vector<BYTE>& data) {
  DWORD size = 0;
  // With no buffer this query only learns the size, which may be out of date by the time the bytes
  // are read.
  LONG rc = win::RegQueryValueEx(key, name, &type, nullptr, &size);
  // A value that keeps growing is tried eight times at most; after that the caller gets
  // ERROR_MORE_DATA.
  for (int tries = 0; rc == win::ERROR_SUCCESS && tries < 8; ++tries) {
    // At least one byte, so that data() is a real buffer for an empty value too; a null pointer
    // would turn the call into another size query.
    data.resize(size ? size : 1);
    size = static_cast<DWORD>(data.size());
    rc = win::RegQueryValueEx(key, name, &type, data.data(), &size);
    if (rc == win::ERROR_SUCCESS) {
      // Cuts the buffer to the count this read reported, which brings an empty value back to 0
      // bytes.
      data.resize(size);
      return rc;
    }
    if (rc == win::ERROR_MORE_DATA) rc = win::ERROR_SUCCESS;  // grew meanwhile: again
  }
  return rc == win::ERROR_SUCCESS ? win::ERROR_MORE_DATA : rc;
}

// Closes a parent handed to the chaining openers; predefined roots stay as they are.
void CloseParent(HKEY parent) {
  if (parent) win::RegCloseKey(parent);
}

}  // namespace

// The parent is closed on success and on failure, so calls can be nested: a null from the inner
// call fails here and comes out as null again. A caller must not go on using a parent key it
// opened and passed in.
HKEY qelRegOpenCreate(HKEY hParent, LPCSTR lpszSubKey) {
  HKEY key = nullptr;
  if (hParent && IsName(lpszSubKey) &&
      win::RegCreateKeyEx(hParent, lpszSubKey, win::KEY_READ | win::KEY_WRITE, &key, nullptr) !=
          win::ERROR_SUCCESS)
    key = nullptr;
  CloseParent(hParent);
  return key;
}

// Takes over the parent in the same way as qelRegOpenCreate, but a missing key gives null instead
// of being created.
HKEY qelRegOpen(HKEY hParent, LPCSTR lpszSubKey, int fWrite) {
  HKEY key = nullptr;
  DWORD access = fWrite ? (win::KEY_READ | win::KEY_WRITE) : win::KEY_READ;
  if (hParent && IsName(lpszSubKey) &&
      win::RegOpenKeyEx(hParent, lpszSubKey, access, &key) != win::ERROR_SUCCESS)
    key = nullptr;
  CloseParent(hParent);
  return key;
}

int qelRegClose(HKEY hKey) { return hKey && win::RegCloseKey(hKey) == win::ERROR_SUCCESS; }

// The pointers choose the form: neither asks whether the value exists, a size alone asks for the
// byte count, and both copy the value. When copying, *lpdwSize is the capacity on entry and the
// bytes written on success.
int qeliRegGetData(HKEY hKey, LPCSTR lpszName, void* lpBuffer, DWORD* lpdwSize, DWORD dwType) {
  if (!hKey || !IsName(lpszName)) return 0;
  DWORD type = win::REG_NONE;
  std::vector<BYTE> data;
  LONG rc = ReadValue(hKey, lpszName, type, data);
  // Answered before the type test, so the existence form accepts a value of any type.
  if (!lpBuffer && !lpdwSize) return rc == win::ERROR_SUCCESS;
  if (rc != win::ERROR_SUCCESS || type != dwType) return 0;
  // Stored text may lack its terminator. It is added before counting, so "abc" stored as 3 bytes
  // reports and needs 4.
  if (dwType == win::REG_SZ && (data.empty() || data.back() != 0)) data.push_back(0);
  // Without a size the buffer's capacity is unknown: writing the value there could
  // run past its end, so that form is refused.
  if (!lpdwSize || !plat::IsWritable(lpdwSize, sizeof *lpdwSize)) return 0;
  DWORD count = static_cast<DWORD>(data.size());
  if (!lpBuffer) {
    *lpdwSize = count;
    return 1;
  }
  // A buffer that is too small fails with *lpdwSize unchanged; the needed size comes from a call
  // with a null buffer.
  if (*lpdwSize < count) return 0;
  if (count && !plat::IsWritable(lpBuffer, count)) return 0;
  if (count) std::memcpy(lpBuffer, data.data(), count);
  *lpdwSize = count;
  return 1;
}

int qeliRegSetData(HKEY hKey, LPCSTR lpszName, const void* lpData, DWORD dwSize, DWORD dwType) {
  if (!hKey || !IsName(lpszName) || dwSize == 0 || !plat::IsReadable(lpData, dwSize)) return 0;
  return win::RegSetValueEx(hKey, lpszName, dwType, static_cast<const BYTE*>(lpData), dwSize) ==
         win::ERROR_SUCCESS;
}

int qelRegGetString(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD* lpdwSize) {
  return qeliRegGetData(hKey, lpszName, lpszBuffer, lpdwSize, win::REG_SZ);
}

int qelRegGetBinary(HKEY hKey, LPCSTR lpszName, void* lpBuffer, DWORD* lpdwSize) {
  return qeliRegGetData(hKey, lpszName, lpBuffer, lpdwSize, win::REG_BINARY);
}

int qelRegGetInt(HKEY hKey, LPCSTR lpszName, DWORD* lpdwValue) {
  if (!lpdwValue) return qeliRegGetData(hKey, lpszName, nullptr, nullptr, win::REG_DWORD);
  DWORD value = 0;
  DWORD size = sizeof value;
  // The size test catches a REG_DWORD value stored with fewer than four bytes; the caller's
  // variable is written only after it passes.
  if (!qeliRegGetData(hKey, lpszName, &value, &size, win::REG_DWORD) || size != sizeof value) return 0;
  *lpdwValue = value;
  return 1;
}

int qelRegSetString(HKEY hKey, LPCSTR lpszName, LPCSTR lpszText) {
  // IsName also turns down empty text, so this setter stores no empty string.
  if (!IsName(lpszText)) return 0;
  return qeliRegSetData(hKey, lpszName, lpszText, static_cast<DWORD>(std::strlen(lpszText) + 1), win::REG_SZ);
}

int qelRegSetBinary(HKEY hKey, LPCSTR lpszName, const void* lpData, DWORD dwSize) {
  return qeliRegSetData(hKey, lpszName, lpData, dwSize, win::REG_BINARY);
}

int qelRegSetInt(HKEY hKey, LPCSTR lpszName, DWORD dwValue) {
  return qeliRegSetData(hKey, lpszName, &dwValue, sizeof dwValue, win::REG_DWORD);
}

int qelRegDeleteVar(HKEY hKey, LPCSTR lpszName) {
  return hKey && IsName(lpszName) && win::RegDeleteValue(hKey, lpszName) == win::ERROR_SUCCESS;
}

int qelRegDeleteKey(HKEY hKey, LPCSTR lpszSubKey) {
  return hKey && IsName(lpszSubKey) && win::RegDeleteKey(hKey, lpszSubKey) == win::ERROR_SUCCESS;
}
