#include "ini_file_bytes.h"

#include <fstream>
#include <string>

#include "korvel_DataStack.h"
#include "korvel_Exception.h"
#include "korvel_Memory.h"
#include "platform/files.h"

namespace qeli {

BYTE* ReadIniFileBytes(LPCSTR lpszName, DWORD& dwSize) {
  dwSize = 0;
  if (!lpszName || !*lpszName) qelThrowException(qelEXC_FILE_OPEN_READ, "No ini file name given");
  const std::string path = plat::NativePath(lpszName);
  // A folder opens as a stream but cannot be read: only regular files qualify.
  std::ifstream file;
  if (plat::FileExists(path)) file.open(path, std::ios::binary);
  if (!file.is_open()) qelThrowException(qelEXC_FILE_OPEN_READ, "Cannot open the ini file '%s'", lpszName);

  file.seekg(0, std::ios::end);
  const std::streamoff length = file.tellg();
  file.seekg(0, std::ios::beg);
  if (length < 0 || !file) qelThrowException(qelEXC_FILE_READ, "Cannot read the ini file '%s'", lpszName);
  // The values of a file end up in one store, which cannot grow past this.
  if (static_cast<unsigned long long>(length) >= qelDATASTACK_MAXSIZE)
    qelThrowException(qelEXC_FILE_READ, "The ini file '%s' is too large (%llu bytes)", lpszName,
                      static_cast<unsigned long long>(length));

  const DWORD dwLength = static_cast<DWORD>(length);
  BYTE* lpBytes = static_cast<BYTE*>(qelMemAlloc(dwLength + 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  if (!lpBytes) qelThrowException(qelEXC_NO_MEMORY, "No memory for the ini file '%s'", lpszName);
  if (dwLength && !file.read(reinterpret_cast<char*>(lpBytes), dwLength)) {
    qelMemFree(lpBytes);
    qelThrowException(qelEXC_FILE_READ, "Cannot read the ini file '%s'", lpszName);
  }
  lpBytes[dwLength] = 0;
  dwSize = dwLength;
  return lpBytes;
}

}  // namespace qeli
