// The parameter store's value texts from untrusted bytes: read as a number, a float and
// a byte list; and the input's bytes and numbers written as texts must read back as
// they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Par.h"

namespace {

// The text conversions are the devices' own: a device type opens them up.
struct Texts : qelCParBase {
  using qelCParBase::AuxFormatToBinary;
  using qelCParBase::AuxFormatToFloat;
  using qelCParBase::AuxFormatToInteger;
  using qelCParBase::BinaryToAuxFormat;
  using qelCParBase::IntegerToAuxFormat;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text[0] != 0) {
    LONG n = 0;
    float f = 0;
    Texts::AuxFormatToInteger(text.c_str(), &n);
    Texts::AuxFormatToFloat(text.c_str(), &f);
    std::vector<BYTE> bytes(64);
    DWORD room = static_cast<DWORD>(bytes.size());
    Texts::AuxFormatToBinary(text.c_str(), bytes.data(), &room);
  }
  // Round trips: the bytes as a byte list, the first four as a number.
  std::string written;
  if (!Texts::BinaryToAuxFormat(data, static_cast<DWORD>(size), written)) std::abort();
  std::vector<BYTE> back(size);
  DWORD room = static_cast<DWORD>(size);
  if (!Texts::AuxFormatToBinary(written.c_str(), back.data(), &room) || room != size ||
      std::memcmp(back.data(), data, size) != 0)
    std::abort();
  if (size >= 4) {
    LONG n = 0, read = 0;
    std::memcpy(&n, data, 4);
    std::string number;
    Texts::IntegerToAuxFormat(n, number);
    if (!Texts::AuxFormatToInteger(number.c_str(), &read) || read != n) std::abort();
  }
  return 0;
}
