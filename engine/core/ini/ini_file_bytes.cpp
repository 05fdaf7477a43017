#include "ini_file_bytes.h"

#include <memory>
#include <string>

#include "korvel_DataStack.h"
#include "korvel_Exception.h"
#include "korvel_Memory.h"

namespace qeli {

namespace {

// Closes the file and frees a half-read block when reading fails.
struct Reading {
  std::unique_ptr<CFile> file;
  BYTE* lpBytes = nullptr;
  ~Reading() {
    qelMemFree(lpBytes);
    if (file) file->Abort();
  }
};

std::unique_ptr<CFile> OpenFromDisk() { return std::make_unique<CFile>(); }

IniFileOpener g_lpfnOpener = OpenFromDisk;
IniFilePlace g_lpfnPlace = nullptr;

std::string PlaceOf(LPCSTR lpszName) { return g_lpfnPlace ? g_lpfnPlace(lpszName) : std::string(); }

}  // namespace

void SetIniFileOpener(IniFileOpener lpfnOpener, IniFilePlace lpfnPlace) {
  g_lpfnOpener = lpfnOpener ? lpfnOpener : OpenFromDisk;
  g_lpfnPlace = lpfnOpener ? lpfnPlace : nullptr;
}

BYTE* ReadIniFileBytes(LPCSTR lpszName, DWORD& dwSize) {
  dwSize = 0;
  if (!lpszName || !*lpszName) qelThrowException(qelEXC_FILE_OPEN_READ, "No ini file name given");
  Reading reading;
  reading.file = g_lpfnOpener();
  // A folder does not open: only regular files and items qualify.
  if (!reading.file->Open(lpszName, CFile::modeRead | CFile::shareDenyWrite))
    qelThrowException(qelEXC_FILE_OPEN_READ, "Cannot open the ini file '%s'%s", lpszName, PlaceOf(lpszName).c_str());

  DWORD dwLength = 0;
  try {
    dwLength = reading.file->GetLength();
    // The values of a file end up in one store, which cannot grow past this.
    if (dwLength >= qelDATASTACK_MAXSIZE)
      qelThrowException(qelEXC_FILE_READ, "The ini file '%s' is too large (%lu bytes)", lpszName,
                        static_cast<unsigned long>(dwLength));
    reading.lpBytes = static_cast<BYTE*>(qelMemAlloc(dwLength + 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (!reading.lpBytes) qelThrowException(qelEXC_NO_MEMORY, "No memory for the ini file '%s'", lpszName);
    if (dwLength && reading.file->Read(reading.lpBytes, dwLength) != dwLength)
      qelThrowException(qelEXC_FILE_READ, "Cannot read the ini file '%s'", lpszName);
  } catch (CFileException* e) {
    e->Delete();
    qelThrowException(qelEXC_FILE_READ, "Cannot read the ini file '%s'%s", lpszName, PlaceOf(lpszName).c_str());
  } catch (qelCException*) {
    // A damaged item: the stream's reason stays in the message, the file's name follows.
    qelThrowException(qelEXC_FILE_READ, "Cannot read the ini file '%s'%s", lpszName, PlaceOf(lpszName).c_str());
  }
  BYTE* lpBytes = reading.lpBytes;
  reading.lpBytes = nullptr;
  lpBytes[dwLength] = 0;
  dwSize = dwLength;
  return lpBytes;
}

}  // namespace qeli
