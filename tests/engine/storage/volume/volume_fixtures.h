// Small helpers shared by the volume tests: byte buffers from hex, little-endian
// patches, test data, engine exceptions caught as text, and a running engine for
// the volume objects.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Memory.h"
#include "korvel_Volume.h"
#include "test_support.h"

namespace volume_test {

// Failed checks are answered "ignore"; the log and the registry live in the
// build tree, which outlives the engine library's last log line at unload.
struct Unattended {
  Unattended() {
    std::string folder = std::string(ZEMBRA_TEST_BIN) + "/../test-temp/storage_volume";
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    setenv("ZEMBRA_TEMP", folder.c_str(), 1);
    setenv("ZEMBRA_REGISTRY", (folder + "/registry").c_str(), 1);
  }
};
inline Unattended g_unattended;

using Bytes = std::vector<BYTE>;

inline Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<BYTE>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return out;
}

inline void Put32(Bytes& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

inline Bytes RandomData(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes v(n);
  for (BYTE& b : v) b = static_cast<BYTE>(gen());
  return v;
}

inline Bytes TextData(size_t n) {
  static const char words[] = "snails and snakes guard the chest behind the falling boards ";
  Bytes v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(words[i % (sizeof words - 1)]);
  return v;
}

inline Bytes Contents(const qelCVolMemoryMedium& m) {
  return Bytes(m.GetData(), m.GetData() + m.GetLength());
}

// A fixed family GUID and close time, so that written trailers can be compared byte for byte.
inline GUID FixedFamily() { return GUID{0x03020100, 0x0504, 0x0706, {8, 9, 10, 11, 12, 13, 14, 15}}; }
inline FILETIME FixedTime() { return plat::FileTimeOf(0x01D123456789ABCDull); }

// The engine exception's text that the call throws, "" when it throws none. The
// exception is cleared, as a catcher does.
inline std::string Thrown(const std::function<void()>& call) {
  _CriticalException.Ignore();  // nothing left over from an earlier failure
  try {
    call();
  } catch (qelCException* e) {
    std::string text(e->m_MsgBuffer, e->m_nBufferPos > 0 ? e->m_nBufferPos : 0);
    e->Ignore();
    return text;
  }
  return "";
}

// Tests of volume objects run with the engine started (engine objects exist only then).
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qelIsEngineInitialized()) qelNoWindowInitEngine();
  }
  void TearDown() override {
    // What a test left behind goes first, so that the stop finds an empty root.
    if (qelCObject* lpRoot = qelCManager::m_lpNodeTreeTop)
      while (qelCObject* lpChild = lpRoot->GetChild()) delete lpChild;
    qelNoWindowQuitEngine();
  }
};

}  // namespace volume_test
