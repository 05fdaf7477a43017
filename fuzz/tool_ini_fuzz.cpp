// The data tools' ini reader from untrusted bytes: every section's key list and each
// getter; and a section added at the end must read back, unless the text already
// gave the label (the first of two equal labels wins).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ztools::IniText ini;
  std::vector<std::string> problems;
  ini.Parse(text, &problems);
  for (const std::string& section : ini.Sections()) {
    const std::vector<std::string> list = ini.List(section);
    for (std::size_t i = 0; i < list.size() && i < 16; ++i) {
      const std::string key = std::to_string(i);
      if (ini.Text(section, key) != list[i]) std::abort();
      volatile long n = ini.Int(section, key);
      volatile double f = ini.Float(section, key);
      (void)n;
      (void)f;
    }
  }
  // The text ends at its first NUL or end-of-file mark: the section goes there.
  const bool given = ini.Has("FuzzAdded", "Key");
  const std::string read = text.substr(0, std::min(text.find('\0'), text.find('\x1a')));
  ztools::IniText more;
  more.Parse(read + "\n[FuzzAdded]\nKey = added value\n");
  if (!given && more.Text("FuzzAdded", "Key") != "added value") std::abort();
  return 0;
}
