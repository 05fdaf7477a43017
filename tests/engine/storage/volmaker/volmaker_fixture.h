// Shared helpers of the builder, copier and packed-file tests: a private
// environment, a running engine, files with chosen times, and their status.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Object.h"
#include "korvel_VolMaker.h"
#include "platform/class_file.h"
#include "platform/file_status.h"
#include "test_support.h"

namespace volmaker_test {

// Failed checks are answered "ignore"; logs, settings and user folders stay in the
// build tree, which outlives the engine library's last log line at unload.
struct Unattended {
  Unattended() {
    const std::string folder = std::string(ZEMBRA_TEST_BIN) + "/../test-temp/storage_volmaker";
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    setenv("ZEMBRA_TEMP", folder.c_str(), 1);
    setenv("ZEMBRA_REGISTRY", (folder + "/registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
  }
};
inline Unattended g_unattended;

// Engine objects (the builder's volume) exist only while the engine runs.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qelIsEngineInitialized()) qelNoWindowInitEngine();
    _CriticalException.Ignore();
  }
  void TearDown() override { qelNoWindowQuitEngine(); }
  testing_support::TempDir dir;
};

// Whole Unix seconds of a file's last write; -1 when it does not exist.
inline std::int64_t WriteSeconds(const std::string& path) {
  plat::FileStatus st;
  return plat::GetFileStatus(path, st) ? plat::UnixFromFileTime(st.lastWrite) : -1;
}

inline bool Exists(const std::string& path) {
  plat::FileStatus st;
  return plat::GetFileStatus(path, st);
}

inline bool ReadOnly(const std::string& path) {
  plat::FileStatus st;
  return plat::GetFileStatus(path, st) && (st.attributes & 0x01);
}

// A file with the content, its last write at the Unix second, read-only when asked.
inline void MakeFile(const std::string& path, const std::string& content, std::int64_t seconds,
                     bool readOnly = false) {
  testing_support::WriteFile(path, content);
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), status)) << path;
  status.m_mtime = CTime(seconds);
  status.m_atime = status.m_mtime;
  status.m_attribute = readOnly ? CFile::readOnly : CFile::normal;
  CFile::SetStatus(path.c_str(), status);
}

inline std::string Bytes(size_t n, unsigned seed) {
  std::string s(n, '\0');
  unsigned x = seed;
  for (char& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return s;
}

}  // namespace volmaker_test
