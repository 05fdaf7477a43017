// The coders by compression GUID. Rows are tried in order.
#include <cstring>

#include "korvel_Compress.h"

namespace {

struct Coder {
  const GUID* guid;
  qelCOMPRESSFUNCTION compress;
  qelDECOMPRESSFUNCTION decompress;
};

// The classic coders (LZSS, RLE8, LZARI, LZHUF) take their rows here, between
// deflate and the plain copy, once they are part of the library.
const Coder g_coders[] = {
    {&qelGUID_CompressDeflate, qelCompressDeflate, qelDecompressDeflate},
    {&qelGUID_CompressNONE, qelCompressNONE, qelDecompressNONE},
};

const Coder* Find(const GUID* lpGuid) {
  if (!lpGuid) return nullptr;
  for (const Coder& c : g_coders)
    if (std::memcmp(c.guid, lpGuid, sizeof(GUID)) == 0) return &c;
  return nullptr;
}

}  // namespace

qelCOMPRESSFUNCTION qelGetCompressFunction(const GUID* lpGuid) {
  const Coder* c = Find(lpGuid);
  return c ? c->compress : nullptr;
}

qelDECOMPRESSFUNCTION qelGetDecompressFunction(const GUID* lpGuid) {
  const Coder* c = Find(lpGuid);
  return c ? c->decompress : nullptr;
}
