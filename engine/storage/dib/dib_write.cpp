// Writing bitmap files: the 14-byte file header, then the packed DIB.
#include <string>

#include "dib_internal.h"
#include "korvel_Diag.h"
#include "platform/class_file.h"

using namespace qelDibInternal;

// Saves a packed DIB as a bitmap file. WriteDIBEx converts a copy when another format is asked for
// and passes the result to WriteDIB, which works out the sizes, has this function write the file
// header byte by byte in little-endian order, and then writes the block in one piece. File
// exceptions from writing end here as a 0 result.
BOOL WritePackedFileHeader(CFile* lpFile, const BITMAPFILEHEADER* lpHeader) {
  if (!lpFile || !lpHeader) return 0;
  BYTE raw[qelDIB_FILE_HEADER_SIZE];
  PutLE(raw, lpHeader->bfType, 2);
  PutLE(raw + 2, lpHeader->bfSize, 4);
  PutLE(raw + 6, lpHeader->bfReserved1, 2);
  PutLE(raw + 8, lpHeader->bfReserved2, 2);
  PutLE(raw + 10, lpHeader->bfOffBits, 4);
  try {
    lpFile->Write(raw, sizeof raw);
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
  return 1;
}

BOOL WriteDIB(LPCSTR lpszFileName, const BITMAPINFOHEADER* lpDIB) {
  if (!lpszFileName || !lpDIB || lpDIB->biSize != sizeof(BITMAPINFOHEADER)) return 0;
  const std::uint64_t head = std::uint64_t{lpDIB->biSize} + TableBytes(*lpDIB);
  const std::uint64_t size = head + ImageBytes(*lpDIB);
  // Checked before the file is opened, because modeCreate would already have emptied an existing
  // one.
  if (size + qelDIB_FILE_HEADER_SIZE > 0xFFFFFFFFu) return 0;
  // With a 40-byte head, no table and 16 bytes of pixels, the file size is 70 and the pixel offset
  // 54.
  BITMAPFILEHEADER fh{qelDIB_FILE_TYPE, static_cast<DWORD>(size + qelDIB_FILE_HEADER_SIZE), 0, 0,
                      static_cast<DWORD>(head + qelDIB_FILE_HEADER_SIZE)};
  CFile file;
  if (!file.Open(lpszFileName, CFile::modeCreate | CFile::modeWrite)) {
    qelLOG('E', "cannot write the bitmap file '%s'", lpszFileName);
    return 0;
  }
  BOOL ok = WritePackedFileHeader(&file, &fh);
  try {
    if (ok) file.Write(lpDIB, static_cast<UINT>(size));
    // Close stays inside the try so that an error it throws also turns the result to 0.
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    ok = 0;
  }
  if (!ok) qelLOG('E', "cannot write the bitmap file '%s'", lpszFileName);
  return ok;
}

BOOL WriteDIBEx(LPCSTR lpszFileName, const BITMAPINFOHEADER* lpDIB, WORD wBitCount, DWORD dwCompression) {
  if (!lpDIB) return 0;
  if ((wBitCount == 0 && dwCompression == 0) ||
      (wBitCount == lpDIB->biBitCount && dwCompression == lpDIB->biCompression))
    return WriteDIB(lpszFileName, lpDIB);
  // The change works on a copy because a successful one takes over its source; the caller's bitmap
  // stays untouched.
  LPBITMAPINFOHEADER source = CopyDIB(lpDIB);
  LPBITMAPINFOHEADER copy = ChangeDIBFormat(source, wBitCount, dwCompression);
  if (!copy) {
    GlobalFreeDIB(source);  // a failed change leaves the source alive
    return 0;
  }
  BOOL ok = WriteDIB(lpszFileName, copy);
  GlobalFreeDIB(copy);
  return ok;
}
