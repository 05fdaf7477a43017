// The coders by compression GUID. Rows are tried in order.
#include <cstring>

#include "korvel_Compress.h"

namespace {

// Maps a compression GUID to its pair of functions: both getters go through Find, which scans one
// constant table and hands back the matching row.
struct Coder {
  const GUID* guid;
  qelCOMPRESSFUNCTION compress;
  qelDECOMPRESSFUNCTION decompress;
};

const Coder g_coders[] = {
    {&qelGUID_CompressDeflate, qelCompressDeflate, qelDecompressDeflate},
    {&qelGUID_CompressLZSS, qelCompressLZSS, qelDecompressLZSS},
    {&qelGUID_CompressRLE8, qelCompressRLE8, qelDecompressRLE8},
    {&qelGUID_CompressNONE, qelCompressNONE, qelDecompressNONE},
    {&qelGUID_CompressLZARI, qelCompressLZARI, qelDecompressLZARI},
    {&qelGUID_CompressLZHUF, qelCompressLZHUF, qelDecompressLZHUF},
};

const Coder* Find(const GUID* lpGuid) {
  if (!lpGuid) return nullptr;
  // The whole GUID is compared byte by byte, and the first equal row wins.
  for (const Coder& c : g_coders)
    if (std::memcmp(c.guid, lpGuid, sizeof(GUID)) == 0) return &c;
  return nullptr;
}

}  // namespace

qelCOMPRESSFUNCTION qelGetCompressFunction(const GUID* lpGuid) {
  const Coder* c = Find(lpGuid);
  // A null or unknown GUID yields a null function pointer, so callers must test the result before
  // calling it.
  return c ? c->compress : nullptr;
}

qelDECOMPRESSFUNCTION qelGetDecompressFunction(const GUID* lpGuid) {
  const Coder* c = Find(lpGuid);
  return c ? c->decompress : nullptr;
}
