// Reading bitmap files: with or without the 14-byte file header, with the 40-byte
// header or the 12-byte core header. Every size, offset and count is checked
// against the file's length before anything is read.
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "dib_internal.h"
#include "korvel_Diag.h"
#include "korvel_Memory.h"
#include "korvel_Exception.h"
#include "korvel_Object.h"
#include "korvel_VolFile.h"

using namespace qelDibInternal;

namespace {

// Turns the bytes of a bitmap file into one packed block: a 40-byte header, any masks and colour
// table, then the rows bottom-up. OpenDIB loads the whole file for ReadDIBFromBytes, which has
// ReadDIBBitmapInfo check and convert the headers, then copies the pixels from where that call
// left the read position. That position links the steps, so their order matters. Refuse keeps the
// reason for a null result in this string, one per thread.
thread_local std::string g_lastError;

// Comparing n with the bytes left, not adding it to dwPos, keeps a huge n from wrapping round.
// With 100 bytes and dwPos 90, a request for 14 finds 10 left and fails without moving.
bool Take(qelCDIBMemFile* f, void* out, DWORD n) {
  if (f->dwPos > f->dwSize || f->dwSize - f->dwPos < n) return false;
  std::memcpy(out, f->lpData + f->dwPos, n);
  f->dwPos += n;
  return true;
}

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
DWORD Dword(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24; }

// Frees its block on each early return. Release hands the block to the caller and leaves null, so
// the destructor then calls GlobalFreeDIB with null.
struct BlockGuard {
  BITMAPINFOHEADER* p;
  ~BlockGuard() { GlobalFreeDIB(p); }
  BITMAPINFOHEADER* Release() {
    BITMAPINFOHEADER* r = p;
    p = nullptr;
    return r;
  }
};

}  // namespace

namespace qelDibInternal {
void Refuse(const std::string& reason) {
  g_lastError = reason;
  qelLOG('E', "bitmap refused: %s", reason.c_str());
}
}  // namespace qelDibInternal

// The pointer goes stale at the next refusal on this thread. A successful read does not clear the
// text, so ask only after a failure.
LPCSTR qelDIBLastError() { return g_lastError.c_str(); }

BOOL ReadPackedFileHeader(qelCDIBMemFile* lpFile, BITMAPFILEHEADER* lpHeader, DWORD* lpdwStart) {
  if (!lpFile || !lpHeader) return 0;
  if (lpdwStart) *lpdwStart = lpFile->dwPos;
  BYTE raw[qelDIB_FILE_HEADER_SIZE];
  if (!Take(lpFile, raw, sizeof raw)) return 0;
  lpHeader->bfType = Word(raw);
  lpHeader->bfSize = Dword(raw + 2);
  lpHeader->bfReserved1 = Word(raw + 6);
  lpHeader->bfReserved2 = Word(raw + 8);
  lpHeader->bfOffBits = Dword(raw + 10);
  return 1;
}

LPBITMAPINFOHEADER ReadDIBBitmapInfo(qelCDIBMemFile* lpFile) {
  if (!lpFile || !lpFile->lpData) return nullptr;
  const DWORD start = lpFile->dwPos;
  BITMAPFILEHEADER fh{};
  DWORD fileStart = start;
  // ReadPackedFileHeader succeeds on any 14 bytes, so the type decides whether they were a file
  // header. If not, the same bytes are read again as the bitmap header.
  const bool hasFileHeader = ReadPackedFileHeader(lpFile, &fh, &fileStart) && fh.bfType == qelDIB_FILE_TYPE;
  if (!hasFileHeader) lpFile->dwPos = start;
  const DWORD headerAt = lpFile->dwPos;
  const DWORD fileEnd = lpFile->dwSize;
  // A stated size of 0 passes, as does a file longer than stated; 1000 stated with 900 present is
  // refused.
  if (hasFileHeader && fh.bfSize != 0 && fh.bfSize > fileEnd - fileStart) {
    Refuse("the file header says " + std::to_string(fh.bfSize) + " bytes, the file has " +
           std::to_string(fileEnd - fileStart) + " (cut short)");
    return nullptr;
  }
  BYTE sizeBytes[4];
  if (!Take(lpFile, sizeBytes, 4)) {
    Refuse("the file ends before the bitmap header");
    return nullptr;
  }
  lpFile->dwPos = headerAt;
  const DWORD headerSize = Dword(sizeBytes);
  BITMAPINFOHEADER h{};
  bool core = false;
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    BYTE raw[12];
    if (!Take(lpFile, raw, sizeof raw)) {
      Refuse("the file ends inside the bitmap header");
      return nullptr;
    }
    core = true;
    // The core header's sizes are unsigned 16-bit values, so its rows cannot be marked top-down;
    // the fields it lacks stay 0.
    h.biWidth = Word(raw + 4);
    h.biHeight = Word(raw + 6);
    h.biPlanes = Word(raw + 8);
    h.biBitCount = Word(raw + 10);
  } else if (headerSize == sizeof(BITMAPINFOHEADER)) {
    BYTE raw[40];
    if (!Take(lpFile, raw, sizeof raw)) {
      Refuse("the file ends inside the bitmap header");
      return nullptr;
    }
    h.biWidth = static_cast<LONG>(Dword(raw + 4));
    h.biHeight = static_cast<LONG>(Dword(raw + 8));
    h.biPlanes = Word(raw + 12);
    h.biBitCount = Word(raw + 14);
    h.biCompression = Dword(raw + 16);
    h.biSizeImage = Dword(raw + 20);
    h.biXPelsPerMeter = static_cast<LONG>(Dword(raw + 24));
    h.biYPelsPerMeter = static_cast<LONG>(Dword(raw + 28));
    h.biClrUsed = Dword(raw + 32);
    h.biClrImportant = Dword(raw + 36);
  } else {
    Refuse("the header size " + std::to_string(headerSize) + " is neither 12 nor 40");
    return nullptr;
  }
  h.biSize = sizeof(BITMAPINFOHEADER);
  // A negative height in the long header stores the rows top-down; the header is
  // checked as the same picture stored bottom-up.
  const bool topDown = !core && h.biHeight < 0 && h.biHeight != std::numeric_limits<LONG>::min();
  // The lowest LONG has no positive counterpart, so topDown excludes it and CheckHeader gets it
  // unchanged.
  if (topDown) h.biHeight = -h.biHeight;
  if (const char* why = CheckHeader(h)) {
    Refuse(std::string("the header does not describe a bitmap: ") + why);
    return nullptr;
  }
  if (topDown && (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)) {
    Refuse("run-length pixels are stored bottom-up only");
    return nullptr;
  }
  const std::uint64_t rows = RowBytes(h.biWidth, h.biBitCount) * static_cast<std::uint64_t>(h.biHeight);
  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
    if (h.biSizeImage == 0) {
      Refuse("run-length pixels without their size");
      return nullptr;
    }
  } else if (h.biSizeImage != 0 && h.biSizeImage < rows) {
    Refuse("the header's image size " + std::to_string(h.biSizeImage) + " is less than its rows need (" +
           std::to_string(rows) + ")");
    return nullptr;
  } else {
    // Zero or a larger size gives way to the one worked out from the rows. A 2 by 2 picture at 24
    // bits has rows of 8 bytes, so a stated 18 becomes 16.
    h.biSizeImage = rows > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(rows);
  }
  const DWORD count = NumColors(h);
  h.biClrUsed = count;
  const DWORD tableBytes = TableBytes(h);
  // The table can differ in size between file and memory: 256 core colours take 768 bytes here,
  // but 1024 as RGBQUADs.
  const DWORD fileTableBytes = (h.biCompression == BI_BITFIELDS ? 12 : 0) + count * (core ? 3 : 4);
  if (fileEnd - lpFile->dwPos < fileTableBytes) {
    Refuse("the colour table of " + std::to_string(count) + " colours runs past the end of the file");
    return nullptr;
  }
  BlockGuard block{AllocDIB(std::uint64_t{h.biSize} + tableBytes)};
  if (!block.p) {
    Refuse("no memory for the bitmap header");
    return nullptr;
  }
  *block.p = h;
  // The sign goes back in to tell the caller that the file's rows run top-down.
  if (topDown) block.p->biHeight = -h.biHeight;
  const BYTE* table = lpFile->lpData + lpFile->dwPos;
  if (h.biCompression == BI_BITFIELDS) {
    DWORD* masks = Masks(block.p);
    for (int i = 0; i < 3; ++i) masks[i] = Dword(table + 4 * i);
    table += 12;
    // At 16 bits, masks F800, 07E0 and 001F pass; a zero mask, a shared bit or a bit above 15 is
    // refused.
    if (!masks[0] || !masks[1] || !masks[2] || !ValidMask(masks[0]) || !ValidMask(masks[1]) ||
        !ValidMask(masks[2]) || (masks[0] & masks[1]) || (masks[1] & masks[2]) || (masks[0] & masks[2]) ||
        (h.biBitCount == 16 && ((masks[0] | masks[1] | masks[2]) >> 16))) {
      Refuse("its colour masks are not three separate unbroken runs of bits inside a pixel");
      return nullptr;
    }
  }
  RGBQUAD* colors = Colors(block.p);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* e = table + i * (core ? 3 : 4);
    colors[i] = RGBQUAD{e[0], e[1], e[2], 0};
  }
  lpFile->dwPos += fileTableBytes;
  if (hasFileHeader) {
    // The offset counts from the file header. After 256 four-byte colours it must be at least 14 +
    // 40 + 1024 = 1078. It may equal the file's length, because whether the pixels fit is checked
    // in ReadDIBFromBytes.
    if (fh.bfOffBits < lpFile->dwPos - fileStart || fh.bfOffBits > fileEnd - fileStart) {
      Refuse("the pixel offset " + std::to_string(fh.bfOffBits) + " points into the headers or past the file");
      return nullptr;
    }
    lpFile->dwPos = fileStart + fh.bfOffBits;
  }
  return block.Release();
}

LPBITMAPINFOHEADER ReadDIBFromBytes(const void* lpData, DWORD dwSize) {
  qelCDIBMemFile file{static_cast<const BYTE*>(lpData), dwSize, 0};
  BlockGuard info{ReadDIBBitmapInfo(&file)};
  if (!info.p) return nullptr;
  // Rows stored top-down are turned over: a bitmap in memory is always bottom-up.
  const bool topDown = info.p->biHeight < 0;
  // Done before ImageBytes and the header copy, so both see a positive height.
  if (topDown) info.p->biHeight = -info.p->biHeight;
  const std::uint64_t image = ImageBytes(*info.p);
  if (image > file.dwSize - file.dwPos) {
    Refuse("the pixels need " + std::to_string(image) + " bytes at offset " + std::to_string(file.dwPos) +
           ", the file has " + std::to_string(file.dwSize - file.dwPos) + " there");
    return nullptr;
  }
  const DWORD head = info.p->biSize + TableBytes(*info.p);
  BlockGuard dib{AllocDIB(head + image)};
  if (!dib.p) {
    Refuse("no memory for the bitmap's pixels");
    return nullptr;
  }
  std::memcpy(dib.p, info.p, head);
  if (topDown) {
    const std::uint64_t stride = RowBytes(info.p->biWidth, info.p->biBitCount);
    const std::uint64_t rows = static_cast<std::uint64_t>(info.p->biHeight);
    // With three rows, file row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (std::uint64_t r = 0; r < rows; ++r)
      std::memcpy(Bits(dib.p) + (rows - 1 - r) * stride, file.lpData + file.dwPos + r * stride,
                  static_cast<size_t>(stride));
  } else {
    std::memcpy(Bits(dib.p), file.lpData + file.dwPos, static_cast<size_t>(image));
  }
  return dib.Release();
}

LPBITMAPINFOHEADER OpenDIB(LPCSTR lpszFileName) {
  if (!lpszFileName || !*lpszFileName) return nullptr;
  std::unique_ptr<CFile> file;
  if (qelIsEngineInitialized())
    file = std::make_unique<qelCVolFile>();
  else
    file = std::make_unique<CFile>();
  if (!file->Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite)) {
    Refuse(std::string("cannot open '") + lpszFileName + "'");
    return nullptr;
  }
  BYTE* bytes = nullptr;
  DWORD length = 0;
  try {
    length = file->GetLength();
    // An empty file still asks for one byte, so null means failure and ReadDIBFromBytes gives the
    // reason for refusing empty input.
    bytes = static_cast<BYTE*>(qelMemAlloc(length ? length : 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (bytes && length && file->Read(bytes, length) != length) {
      qelMemFree(bytes);
      bytes = nullptr;
    }
  } catch (CFileException* e) {
    e->Delete();
    qelMemFree(bytes);
    bytes = nullptr;
  } catch (qelCException*) {
    qelMemFree(bytes);
    bytes = nullptr;
  }
  file->Abort();
  if (!bytes) {
    Refuse(std::string("cannot read '") + lpszFileName + "'");
    return nullptr;
  }
  LPBITMAPINFOHEADER dib = ReadDIBFromBytes(bytes, length);
  qelMemFree(bytes);
  if (!dib) qelLOG('E', "bitmap file '%s' not read", lpszFileName);
  return dib;
}
