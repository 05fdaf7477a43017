// Helpers of the volume-file tests: volumes written with chosen items and a chosen
// trailer time, the log read back, and a running engine whose volumes are all
// dismounted after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Diag.h"
#include "korvel_Object.h"
#include "korvel_VolFile.h"
#include "korvel_Volume.h"
#include "test_support.h"

namespace volfile_test {

struct Item {
  std::string alias;
  std::string bytes;
  std::string dirData = "";  // stored as directory data when not empty
};

// Writes a volume of the items, then sets its trailer's close time (100-ns units
// since 1601) and the trailer's CRC to match.
inline void WriteVolume(const std::string& path, const std::vector<Item>& items, std::uint64_t time) {
  {
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "test volume");
    volume->Open(path.c_str(), qelVolModeWrite, qelVolPackDefault);
    for (const Item& item : items) {
      qelCVolMemoryMedium source(item.bytes.data(), item.bytes.size());
      volume->FilePack(item.alias.c_str(), &source, item.dirData.empty() ? nullptr : item.dirData.data(),
                       static_cast<DWORD>(item.dirData.size()), nullptr, qelVolPackPreserve);
    }
    volume->Close();
    delete volume;
  }
  std::string bytes = testing_support::ReadFile(path);
  ASSERT_GE(bytes.size(), 64u);
  BYTE trailer[64];
  std::memcpy(trailer, bytes.data() + bytes.size() - 64, 64);
  qelCVolume::CVolHeader header;
  qelVolDecodeTrailer(trailer, header);
  header.m_ftLastWriteTime = plat::FileTimeOf(time);
  qelVolEncodeTrailer(header, trailer);
  header.m_dwThisCRC = qelVolTrailerCRC(trailer);
  qelVolEncodeTrailer(header, trailer);
  std::memcpy(bytes.data() + bytes.size() - 64, trailer, 64);
  testing_support::WriteFile(path, bytes);
}

// Moments for trailers: whole seconds apart.
constexpr std::uint64_t kOlder = 0x01D5000000000000ull;
constexpr std::uint64_t kNewer = kOlder + 3600ull * 10000000ull;

// The log so far, flushed by a line of its own.
inline std::string LogText() {
  qelLOG('T', "test reads the log");
  const char* name = qelGetLogName();
  return name && *name ? testing_support::ReadFile(name) : std::string();
}

// What the log got since construction.
class LogWatch {
 public:
  LogWatch() : m_start(LogText().size()) {}
  std::string Text() const {
    std::string all = LogText();
    return all.size() > m_start ? all.substr(m_start) : std::string();
  }
  bool Has(const std::string& text) const { return Text().find(text) != std::string::npos; }

 private:
  std::size_t m_start;
};

// The whole item or file that a name opens to, read in pieces; "<none>" when it does not open.
inline std::string ReadWhole(const char* name, UINT flags = CFile::modeRead, UINT piece = 8096) {
  qelCVolFile file;
  if (!file.Open(name, flags)) return "<none>";
  std::string out;
  std::vector<char> buffer(piece);
  while (UINT n = file.Read(buffer.data(), piece)) out.append(buffer.data(), n);
  return out;
}

// Tests run with the engine started and end with nothing mounted.
class VolFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qelIsEngineInitialized()) qelNoWindowInitEngine();
  }
  void TearDown() override {
    qelCVolFile::Dismount(qelVOLFILE_ALL);
    qelNoWindowQuitEngine();
  }
  std::string Vol(const std::string& name) const { return dir.File(name); }
  testing_support::TempDir dir;
};

}  // namespace volfile_test
