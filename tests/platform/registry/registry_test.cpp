#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "test_support.h"

using namespace win;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The log of this program and of the probes it starts goes to a folder of their own.
// The folder is fixed now, so that the log's last line, written after the folder is
// gone, cannot make it again.
struct PrivateTemp {
  PrivateTemp() {
    setenv("ZEMBRA_TEMP", (dir.Path() + "/temp").c_str(), 1);
    plat::TempFolder();
  }
  TempDir dir;
} g_privateTemp;

class RegistryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    m_file = m_dir.File("registry");
    setenv("ZEMBRA_REGISTRY", m_file.c_str(), 1);
  }

  HKEY Create(const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
    return key;
  }
  LONG Set(HKEY key, const char* name, DWORD type, const void* data, DWORD size) {
    return RegSetValueEx(key, name, type, static_cast<const BYTE*>(data), size);
  }
  // The value's type and bytes; type REG_NONE when the query fails.
  std::pair<DWORD, std::vector<BYTE>> Get(HKEY key, const char* name) {
    BYTE data[256];
    DWORD type = REG_NONE, size = sizeof data;
    if (RegQueryValueEx(key, name, &type, data, &size) != ERROR_SUCCESS) return {REG_NONE, {}};
    return {type, std::vector<BYTE>(data, data + size)};
  }
  std::map<std::string, std::string> Env() const { return {{"ZEMBRA_REGISTRY", m_file}}; }

  TempDir m_dir;
  std::string m_file;
};

std::vector<BYTE> Bytes(const char* s, size_t n) { return std::vector<BYTE>(s, s + n); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST_F(RegistryStore, TypedValuesSurviveTheFileAndAnotherProcess) {
  HKEY key = Create("Software\\Probe");
  DWORD number = 0xDEADBEEF;
  const BYTE blob[] = {0x00, 0x01, 0x5C, 0x22, 0xFF};
  const char text[] = "a \"quoted\" \\ line\n";
  ASSERT_EQ(Set(key, "Text", REG_SZ, text, sizeof text), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "Number", REG_DWORD, &number, 4), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "Blob", REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  RegCloseKey(key);

  // Another process reads what this one wrote ...
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"Text", "type=1 data=61202271756f74656422205c206c696e650a00"},
      {"Number", "type=4 data=efbeadde"},
      {"Blob", "type=3 data=00015c22ff"},
  };
  for (const Case& c : cases) {
    auto r = RunProgram("registry_probe", {"get", "software\\PROBE", c.name}, Env());
    EXPECT_EQ(r.exitCode, 0) << c.name;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.name << ": " << r.output;
  }

  // ... and this one sees what the other one changed.
  ASSERT_EQ(RunProgram("registry_probe", {"set", "Software\\Probe", "Number", "dword", "7"}, Env()).exitCode,
            0);
  ASSERT_EQ(
      RunProgram("registry_probe", {"set", "Software\\Probe\\New", "Blob", "binary", "0a0b"}, Env()).exitCode,
      0);
  key = Create("Software\\Probe");
  auto [type, data] = Get(key, "Number");
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(data, (std::vector<BYTE>{7, 0, 0, 0}));
  HKEY child = nullptr;
  ASSERT_EQ(RegOpenKeyEx(key, "New", KEY_READ, &child), ERROR_SUCCESS);
  EXPECT_EQ(Get(child, "Blob").second, (std::vector<BYTE>{0x0A, 0x0B}));
  RegCloseKey(child);
  RegCloseKey(key);
}

TEST_F(RegistryStore, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  HKEY key = Create("Software\\MixedCase");
  DWORD one = 1;
  ASSERT_EQ(Set(key, "ValueName", REG_DWORD, &one, 4), ERROR_SUCCESS);
  DWORD two = 2;
  ASSERT_EQ(Set(key, "VALUENAME", REG_DWORD, &two, 4), ERROR_SUCCESS);  // the same value
  RegCloseKey(key);

  HKEY other = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase", KEY_READ, &other), ERROR_SUCCESS);
  EXPECT_EQ(Get(other, "valuename").second, (std::vector<BYTE>{2, 0, 0, 0}));
  char name[64];
  DWORD nameSize = sizeof name;
  ASSERT_EQ(RegEnumValue(other, 0, name, &nameSize, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "VALUENAME");
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValue(other, 1, name, &nameSize, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(other);

  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software", KEY_READ, &software), ERROR_SUCCESS);
  ASSERT_EQ(RegEnumKey(software, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "MixedCase");
  RegCloseKey(software);
}

TEST_F(RegistryStore, TextIsStoredUpToItsFirstZeroAndAlwaysTerminated) {
  HKEY key = Create("Software\\Text");
  ASSERT_EQ(Set(key, "Bare", REG_SZ, "abc", 3), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "Inner", REG_SZ, "ab\0cd", 5), ERROR_SUCCESS);
  EXPECT_EQ(Get(key, "Bare").second, Bytes("abc", 4));
  EXPECT_EQ(Get(key, "Inner").second, Bytes("ab", 3));
  RegCloseKey(key);
}

TEST_F(RegistryStore, TooSmallBufferGetsTheNeededSizeAndNothingElse) {
  HKEY key = Create("Software\\Sizes");
  ASSERT_EQ(Set(key, "Text", REG_SZ, "hello", 6), ERROR_SUCCESS);
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  DWORD type = 0, size = 5;
  EXPECT_EQ(RegQueryValueEx(key, "Text", &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::string(buf, sizeof buf), std::string(8, '#'));

  // A size query alone, and a buffer that fits exactly.
  size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "Text", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(RegQueryValueEx(key, "Text", &type, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
  EXPECT_STREQ(buf, "hello");

  char name[4];
  DWORD nameSize = sizeof name;
  EXPECT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  RegCloseKey(key);
}

TEST_F(RegistryStore, EnumerationListsDirectChildrenAndValues) {
  RegCloseKey(Create("Software\\Enum\\Beta\\Deep"));
  RegCloseKey(Create("Software\\Enum\\alpha"));
  HKEY key = Create("Software\\Enum");
  DWORD n = 5;
  ASSERT_EQ(Set(key, "b", REG_DWORD, &n, 4), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "a", REG_SZ, "x", 2), ERROR_SUCCESS);

  std::vector<std::string> keys;
  char name[64];
  for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) keys.push_back(name);
  EXPECT_EQ(keys, (std::vector<std::string>{"alpha", "Beta"}));

  std::vector<std::string> values;
  BYTE data[16];
  for (DWORD i = 0;; ++i) {
    DWORD nameSize = sizeof name, type = 0, dataSize = sizeof data;
    LONG rc = RegEnumValue(key, i, name, &nameSize, &type, data, &dataSize);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    values.push_back(std::string(name) + ":" + std::to_string(type) + ":" + std::to_string(dataSize));
  }
  EXPECT_EQ(values, (std::vector<std::string>{"a:1:2", "b:4:4"}));
  RegCloseKey(key);
}

TEST_F(RegistryStore, DeletingValuesAndKeys) {
  HKEY key = Create("Software\\Del\\Child");
  DWORD n = 1;
  ASSERT_EQ(Set(key, "v", REG_DWORD, &n, 4), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Get(key, "v").first, REG_NONE);
  RegCloseKey(key);

  HKEY soft = Create("Software");
  EXPECT_EQ(RegDeleteKey(soft, "Del"), ERROR_ACCESS_DENIED);  // it has a sub key
  EXPECT_EQ(RegDeleteKey(soft, "Del\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(soft, "del"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(soft, "Del"), ERROR_FILE_NOT_FOUND);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(soft, "Del", KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  RegCloseKey(soft);
}

// Openers that take over their parent close it; a caller that closes it again must get
// a refusal, not a crash, and a closed handle never stands for another key.
TEST_F(RegistryStore, AClosedHandleIsRefusedWhenClosedOrUsedAgain) {
  HKEY first = Create("Software\\Twice");
  DWORD n = 7;
  ASSERT_EQ(Set(first, "v", REG_DWORD, &n, 4), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(first), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE);
  HKEY second = Create("Software\\Other");
  EXPECT_NE(second, first);
  EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Get(first, "v").first, REG_NONE);
  DWORD type = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(first, "v", &type, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Set(first, "w", REG_DWORD, &n, 4), ERROR_INVALID_HANDLE);
  HKEY child = nullptr;
  EXPECT_EQ(RegOpenKeyEx(first, "x", KEY_READ, &child), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // the roots are never closed
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(Get(second, "v").first, REG_NONE);
  EXPECT_EQ(RegCloseKey(second), ERROR_SUCCESS);
}

TEST_F(RegistryStore, EveryChangeReplacesTheFileWhole) {
  HKEY key = Create("Software\\Atomic");
  struct stat before {
  }, after{};
  ASSERT_EQ(stat(m_file.c_str(), &before), 0);
  DWORD n = 9;
  ASSERT_EQ(Set(key, "n", REG_DWORD, &n, 4), ERROR_SUCCESS);
  ASSERT_EQ(stat(m_file.c_str(), &after), 0);
  RegCloseKey(key);
  // A new file took the old one's name (written aside, then renamed) ...
  EXPECT_NE(before.st_ino, after.st_ino);
  // ... and nothing written aside is left behind.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(m_dir.Path()))
    files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"registry", "registry.lock"}));
  EXPECT_NE(ReadFile(m_file).find("\"n\"=dword:9"), std::string::npos);
}

TEST_F(RegistryStore, DamagedFileIsReportedAndTheReadableRestKept) {
  WriteFile(m_file,
            "zembra-registry 1\n"
            "[HKEY_CURRENT_USER\\Software\\Kept]\n"
            "\"Good\"=dword:42\n"
            "\"Raw\"=hex(1):616263\n"  // text without its terminator
            "\"Bad\"=dword:forty-two\n"
            "no quotes at all\n"
            "\"Half\"=sz:\"unterminated\n"
            "\"Hex\"=hex(3):0g\n");
  testing::internal::CaptureStderr();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kept", KEY_READ, &key), ERROR_SUCCESS);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("damaged"), std::string::npos) << err;
  EXPECT_EQ(Get(key, "Good").second, (std::vector<BYTE>{42, 0, 0, 0}));
  EXPECT_EQ(Get(key, "Raw").second, Bytes("abc", 4));
  // Values whose data cannot be read exist with no type and their text.
  const std::pair<const char*, std::string> unreadable[] = {
      {"Bad", "dword:forty-two"}, {"Half", "sz:\"unterminated"}, {"Hex", "hex(3):0g"}};
  for (const auto& [name, text] : unreadable)
    EXPECT_EQ(Get(key, name), std::make_pair(DWORD{REG_NONE}, Bytes(text.data(), text.size()))) << name;
  RegCloseKey(key);
  // The parent that the file does not list exists all the same.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, &key), ERROR_SUCCESS);
  char name[16];
  EXPECT_EQ(RegEnumKey(key, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Kept");
  RegCloseKey(key);

  // Not a registry file at all: reported, read as empty, and writable afresh.
  WriteFile(m_file, std::string("\x7f"
                                "ELF\0\0\xff[",
                                8));
  testing::internal::CaptureStderr();
  key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kept", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
  key = Create("Software\\Fresh");
  DWORD n = 1;
  EXPECT_EQ(Set(key, "n", REG_DWORD, &n, 4), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(ReadFile(m_file).rfind("zembra-registry 1\n", 0), 0u);
}

// Files from other editors: CRLF line ends, a byte-order mark, lines this store cannot
// read. Every value is read, and what cannot be read is written back as it was.
TEST_F(RegistryStore, ForeignLineEndsAreReadAndUnreadableLinesKept) {
  WriteFile(m_file,
            "\xEF\xBB\xBFzembra-registry 1\r\n"
            "[HKEY_CURRENT_USER\\Software\\Zembra\\Volumes]\r\n"
            "\"Main\"=sz:\"/games/zembra.vol\"\r\n"
            "\"Keys\"=dword:7\r\n"
            "\"Future\"=qword:123\r\n"
            "garbage \xff line\r\n");
  testing::internal::CaptureStderr();
  HKEY key = Create("Software\\Zembra\\Volumes");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Get(key, "Main").second, Bytes("/games/zembra.vol", 18));
  EXPECT_EQ(Get(key, "Keys").second, (std::vector<BYTE>{7, 0, 0, 0}));
  DWORD n = 1;
  testing::internal::CaptureStderr();
  ASSERT_EQ(Set(key, "Installed", REG_DWORD, &n, 4), ERROR_SUCCESS);
  testing::internal::GetCapturedStderr();
  RegCloseKey(key);
  std::string text = ReadFile(m_file);
  for (const char* line : {"\"Main\"=sz:\"/games/zembra.vol\"\n", "\"Keys\"=dword:7\n", "\"Installed\"=dword:1\n",
                           "\"Future\"=qword:123\n", "garbage \xff line\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.rfind("zembra-registry 1\n", 0), 0u);

  // A cut first line: the values below it are still read and kept.
  WriteFile(m_file, "zembra-regis\n[HKEY_CURRENT_USER\\Software\\Cut]\n\"v\"=dword:5\n");
  testing::internal::CaptureStderr();
  key = Create("Software\\Cut");
  ASSERT_EQ(Set(key, "w", REG_DWORD, &n, 4), ERROR_SUCCESS);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Get(key, "v").second, (std::vector<BYTE>{5, 0, 0, 0}));
  RegCloseKey(key);
  EXPECT_NE(ReadFile(m_file).find("zembra-regis\n["), std::string::npos);
}

// A file that cannot be read at all (no permission, not a regular file) is never
// replaced: every write is refused with a message, and nothing waits on a FIFO.
TEST_F(RegistryStore, FileThatCannotBeReadIsNeverOverwritten) {
  const std::string content = "zembra-registry 1\n[HKEY_CURRENT_USER\\Software\\Mine]\n\"v\"=dword:5\n";
  WriteFile(m_file, content);
  chmod(m_file.c_str(), 0);
  const bool permissionsHold = access(m_file.c_str(), R_OK) != 0;  // not so for root
  if (permissionsHold) {
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_NE(err.find("not written"), std::string::npos) << err;
  }
  chmod(m_file.c_str(), 0600);
  EXPECT_EQ(ReadFile(m_file), content);

  const std::string fifo = m_dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("ZEMBRA_REGISTRY", fifo.c_str(), 1);
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  struct stat st {};
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// What the store cannot take as it stands is said once, with a sound result: a dword
// line that is no number of a dword's range (never wrapped, clamped or cut to 32 bits)
// reads as a value of no type holding its text, and its line stays as it was through
// the writes of other values; a file that cannot be written refuses the change. A row
// with no text puts the file below a regular file, which no one (root included) can
// write into.
TEST_F(RegistryStore, UnreadableDwordsAndUnwritableFilesAreSaidOnce) {
  struct Row {
    const char* what;
    const char* value;  // the dword's text in the file; null: the file cannot be written
    bool number;        // "v" reads as a dword (of `read`), else as no type with its text
    DWORD read;
    const char* said;   // the one line on stderr; "" for none
  };
  const Row rows[] = {
      {"negative", "-5", false, 0, "\"v\"=dword:-5 cannot be read as a text, a dword of 0 to 4294967295 or hex bytes"},
      {"past 32 bits", "4294967296", false, 0, "\"v\"=dword:4294967296 cannot be read"},
      {"past 64 bits", "99999999999999999999999", false, 0, "\"v\"=dword:99999999999999999999999 cannot be read"},
      {"letters", "abc", false, 0, "\"v\"=dword:abc cannot be read"},
      {"empty", "", false, 0, "\"v\"=dword: cannot be read"},
      {"trailing letter", "1x", false, 0, "\"v\"=dword:1x cannot be read"},
      {"largest", "4294967295", true, 0xFFFFFFFFu, ""},
      {"unwritable", nullptr, true, 1, "cannot be written (Not a directory); the change is not saved"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string file = row.value ? m_dir.File(std::string("registry-") + row.what) : m_file + "/below";
    setenv("ZEMBRA_REGISTRY", file.c_str(), 1);
    const std::string line = std::string("\"v\"=dword:") + (row.value ? row.value : "1");
    WriteFile(row.value ? file : m_file, "zembra-registry 1\n[HKEY_CURRENT_USER\\Software\\Row]\n" + line + "\n");
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    const LONG created = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Row", KEY_ALL_ACCESS, &key, nullptr);
    DWORD n = 7;
    for (int i = 0; i < 2 && key; ++i) EXPECT_EQ(Set(key, "w", REG_DWORD, &n, 4), ERROR_SUCCESS);
    if (key) {
      if (row.number) {
        EXPECT_EQ(Get(key, "v"), std::make_pair(DWORD{REG_DWORD}, Bytes(reinterpret_cast<const char*>(&row.read), 4)));
      } else {
        const std::string text = std::string("dword:") + row.value;
        EXPECT_EQ(Get(key, "v"), std::make_pair(DWORD{REG_NONE}, Bytes(text.data(), text.size())));
      }
      RegCloseKey(key);
    }
    if (!row.value) {
      // Twice refused, once said.
      EXPECT_EQ(created, ERROR_WRITE_FAULT);
      EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (*row.said) {
      const size_t at = err.find(row.said);
      EXPECT_NE(at, std::string::npos) << err;
      EXPECT_EQ(err.find(row.said, at + 1), std::string::npos) << "said more than once:\n" << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else {
      EXPECT_EQ(err, "");
    }
    if (row.value) {
      EXPECT_NE(ReadFile(file).find(line + "\n"), std::string::npos) << ReadFile(file);
    }
  }
  // Set, the value takes the line's place.
  setenv("ZEMBRA_REGISTRY", m_dir.File("registry-letters").c_str(), 1);
  HKEY key = Create("Software\\Row");
  const DWORD five = 5;
  ASSERT_EQ(Set(key, "v", REG_DWORD, &five, 4), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string text = ReadFile(m_dir.File("registry-letters"));
  EXPECT_EQ(text.find("dword:abc"), std::string::npos) << text;
  EXPECT_NE(text.find("\"v\"=dword:5\n"), std::string::npos) << text;
}

// Two lines for one value, their names differing only in case: the last is the value,
// said once; both lines stay through other writes and through setting the value to what
// it holds. Set to something else or deleted, the value has one line or none, and the
// lines that go are said.
TEST_F(RegistryStore, LinesOfOneValueInAnotherCaseAreKeptUntilItChanges) {
  const std::string first = "\"Music Volume\"=dword:2\n", last = "\"music volume\"=dword:9\n";
  const std::string file = "zembra-registry 1\n[HKEY_CURRENT_USER\\Software\\Twice]\n" + first + last;
  const auto count = [](const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  WriteFile(m_file, file);
  testing::internal::CaptureStderr();
  HKEY key = Create("Software\\Twice");
  EXPECT_EQ(Get(key, "MUSIC VOLUME"), std::make_pair(DWORD{REG_DWORD}, std::vector<BYTE>{9, 0, 0, 0}));
  const DWORD nine = 9, four = 4, one = 1;
  ASSERT_EQ(Set(key, "FX Volume", REG_DWORD, &one, 4), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "Music Volume", REG_DWORD, &nine, 4), ERROR_SUCCESS);  // what it holds
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[HKEY_CURRENT_USER\\Software\\Twice] \"Music Volume\"=dword:2 and \"music volume\"=dword:9 "
                     "are lines of one value (their names differ only in case): the last is used"),
            std::string::npos)
      << err;
  EXPECT_EQ(count(err, "\n"), 1u) << err;
  std::string text = ReadFile(m_file);
  EXPECT_EQ(count(text, first), 1u) << text;
  EXPECT_EQ(count(text, last), 1u) << text;
  EXPECT_LT(text.find(first), text.find(last)) << text;
  EXPECT_NE(text.find("\"FX Volume\"=dword:1\n"), std::string::npos) << text;

  // Changed: one line, and the two it replaces are said.
  testing::internal::CaptureStderr();
  ASSERT_EQ(Set(key, "Music Volume", REG_DWORD, &four, 4), ERROR_SUCCESS);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"Music Volume\"=dword:2 and \"music volume\"=dword:9 are lines of one value; the value is set"),
            std::string::npos)
      << err;
  EXPECT_EQ(count(err, "\n"), 1u) << err;
  text = ReadFile(m_file);
  EXPECT_EQ(count(Lower(text), "\"music volume\"="), 1u) << text;
  EXPECT_NE(text.find("\"Music Volume\"=dword:4\n"), std::string::npos) << text;

  // Deleted: every line goes, and is said.
  WriteFile(m_file, file);
  testing::internal::CaptureStderr();
  EXPECT_EQ(RegDeleteValue(key, "music VOLUME"), ERROR_SUCCESS);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the value is deleted with every line"), std::string::npos) << err;
  EXPECT_EQ(Lower(ReadFile(m_file)).find("volume"), std::string::npos) << ReadFile(m_file);
  EXPECT_EQ(Get(key, "Music Volume").first, DWORD{REG_NONE});
  RegCloseKey(key);
}

// Programs that set values at the same time each read, change and write the file
// under a lock: no value is lost.
TEST_F(RegistryStore, ConcurrentWritersLoseNoValue) {
  constexpr int kWriters = 4, kValues = 20;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      HKEY key = nullptr;
      if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Race", KEY_ALL_ACCESS, &key, nullptr) != ERROR_SUCCESS) _exit(1);
      for (int i = 0; i < kValues; ++i) {
        DWORD n = static_cast<DWORD>(w * 1000 + i);
        std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
        if (RegSetValueEx(key, name.c_str(), REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4) != ERROR_SUCCESS) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Race", KEY_READ, &key), ERROR_SUCCESS);
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kValues; ++i) {
      std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
      DWORD n = static_cast<DWORD>(w * 1000 + i);
      EXPECT_EQ(Get(key, name.c_str()).second, Bytes(reinterpret_cast<const char*>(&n), 4)) << name;
    }
  RegCloseKey(key);
}

}  // namespace
