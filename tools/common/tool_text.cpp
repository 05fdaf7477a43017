/*
 * Helpers for reading and writing files, splitting line-based source text into words, and turning
 * words into numbers, colours and options. A tool typically reads a text, passes it through
 * SplitSource and gives the words of a line to the parsers. Failures come back as false, with a
 * reason where the function takes an error string. Options remembers which keys were asked for, so
 * a caller can refuse the rest once its reading is done.
 */
#include "tool_text.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ztools {

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  // A folder opens as a stream whose first read throws, and a pipe would wait for a writer.
  std::error_code ec;
  const auto kind = std::filesystem::status(path, ec).type();
  // If the status cannot be had, the attempt to open the file below decides and reports.
  if (!ec && kind != std::filesystem::file_type::regular) {
    error = "cannot read " + path + ": not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // Turns the exception into a stream state, so both ways a read can fail end in the one test
    // below.
    in.setstate(std::ios::badbit);
  }
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

// True means the file now holds these bytes, whether or not it had to be written.
bool WriteIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::vector<std::uint8_t> old;
  std::string ignored;
  std::error_code ec;
  // An old file that cannot be read counts as changed, and its error is dropped.
  if (std::filesystem::exists(path, ec) && ReadFileBytes(path, old, ignored) && old == bytes) {
    // The build compares times: an unchanged file is still brought up to date.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return true;
  }
  const std::string folder = FolderOf(path);
  // A failure here is not reported by itself; it shows when the part file cannot be created.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // Written beside the target and renamed, so a stopped build never leaves half a file.
  // A failed write or rename takes its part away again: it is nobody's file.
  const std::string temp = path + ".part";
  auto failed = [&](const std::string& message) {
    error = message;
    std::error_code ignoredRemove;
    std::filesystem::remove(temp, ignoredRemove);
    return false;
  };
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + temp;
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so a full disk shows in the test that follows. It also has
    // to happen before the rename.
    out.close();
    if (!out) return failed("cannot write " + temp);
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) return failed("cannot rename " + temp + " to " + path + ": " + ec.message());
  return true;
}

// Splits each line at blanks. Quotes may open inside a word and are dropped, so text="A B" is one
// word, text=A B. Lines without words are left out but still counted, which keeps the line numbers
// true.
bool SplitSource(const std::string& text, std::vector<SourceLine>& lines, std::string& error) {
  lines.clear();
  int number = 0;
  std::size_t pos = 0;
  // The equal case takes in a last line without a newline. After a closing newline it adds one
  // empty line, which is dropped for having no words.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    ++number;
    SourceLine out;
    out.number = number;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted) {
        if (c == '"')
          quoted = false;
        else
          word += c;
        continue;
      }
      if (c == '"') {
        quoted = true;
        // Set at the opening quote, so that "" gives an empty word instead of none.
        inWord = true;
        continue;
      }
      // Outside quotes a '#' starts a comment even inside a word: ab#c gives ab.
      if (c == '#') break;
      if (c == ' ' || c == '\t' || c == '\r') {
        if (inWord) out.words.push_back(word);
        word.clear();
        inWord = false;
        continue;
      }
      word += c;
      inWord = true;
    }
    // A quote has to close on its own line.
    if (quoted) {
      error = std::to_string(number) + ": a quote is not closed";
      return false;
    }
    if (inWord) out.words.push_back(word);
    if (!out.words.empty()) lines.push_back(std::move(out));
    pos = end + 1;
  }
  return true;
}

// Takes an optional sign and decimal or 0x digits, so -0x10 gives -16. The whole text must be used
// up, and value is untouched on failure.
bool ParseInt(const std::string& text, long long& value) {
  if (text.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  int base = 10;
  if (text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return false;
  unsigned long long v = 0;
  for (; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    int digit;
    if (std::isdigit(c))
      digit = c - '0';
    else if (base == 16 && std::isxdigit(c))
      digit = std::tolower(c) - 'a' + 10;
    else
      return false;
    v = v * base + digit;
    // Tested after each digit, so v is small enough before the next multiplication that it cannot
    // wrap round.
    if (v > 0x7fffffffffffULL) return false;
  }
  value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  return true;
}

bool ParseDouble(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // Text left after the number is refused, as is a value out of range for a double, which strtod
  // reports through errno.
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  value = v;
  return true;
}

// Splits at the first separator, so 0x10x20 with 'x' falls into 0 and 10x20 and fails. The first
// value may already be written when the second turns out bad.
bool ParsePair(const std::string& text, char sep, long long& a, long long& b) {
  const std::size_t at = text.find(sep);
  if (at == std::string::npos) return false;
  return ParseInt(text.substr(0, at), a) && ParseInt(text.substr(at + 1), b);
}

bool ParseColour(const std::string& text, std::uint32_t& argb) {
  if (text.size() != 6 && text.size() != 8) return false;
  std::uint32_t v = 0;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  // Six digits get full alpha, so 3070e0 becomes 0xff3070e0; eight digits bring their own.
  argb = text.size() == 6 ? (0xff000000u | v) : v;
  return true;
}

bool Options::Parse(const std::vector<std::string>& words, std::size_t first, std::string& error) {
  m_values.clear();
  m_used.clear();
  for (std::size_t i = first; i < words.size(); ++i) {
    // Only the first '=' separates, so a value may be empty or hold more of them: chars==a gives
    // chars the value "=a".
    const std::size_t eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) {
      error = "expected key=value, found '" + words[i] + "'";
      return false;
    }
    const std::string key = words[i].substr(0, eq);
    if (m_values.count(key)) {
      error = "'" + key + "' is given twice";
      return false;
    }
    m_values[key] = words[i].substr(eq + 1);
  }
  return true;
}

std::string Options::Text(const std::string& key, const std::string& fallback) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return fallback;
  // Noted even though the method is const, because Unused reports the keys that have no such mark.
  m_used[key] = true;
  return it->second;
}

// The range applies to a given value only; the fallback is passed on unchecked. A value that fails
// leaves out as it was.
bool Options::Int(const std::string& key, long long fallback, long long low, long long high, long long& out,
                  std::string& error) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    out = fallback;
    return true;
  }
  m_used[key] = true;
  long long v;
  if (!ParseInt(it->second, v) || v < low || v > high) {
    error = "'" + key + "' must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
            ", not '" + it->second + "'";
    return false;
  }
  out = v;
  return true;
}

bool Options::Double(const std::string& key, double fallback, double low, double high, double& out,
                     std::string& error) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    out = fallback;
    return true;
  }
  m_used[key] = true;
  double v;
  // Written as a negated test so that nan, which strtod accepts, is refused: its comparisons are
  // false.
  if (!ParseDouble(it->second, v) || !(v >= low && v <= high)) {
    error = "'" + key + "' must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
            ", not '" + it->second + "'";
    return false;
  }
  out = v;
  return true;
}

// Meaningful only after all the reading calls, since a key not yet asked for is listed too.
std::vector<std::string> Options::Unused() const {
  std::vector<std::string> out;
  for (const auto& [key, value] : m_values)
    if (!m_used.count(key)) out.push_back(key);
  return out;
}

std::string AtLine(const std::string& file, int line, const std::string& message) {
  return file + ":" + std::to_string(line) + ": " + message;
}

std::string ToUpper(std::string text) {
  // The cast is needed because toupper is undefined for negative values, which a plain char can
  // hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ToLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  // The length is tested first, and an empty prefix matches any text.
  return text.size() >= prefix.size() && ToLower(text.substr(0, prefix.size())) == ToLower(prefix);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // A bare file name gives an empty folder, which JoinPath and WriteIfChanged take as the current
  // one.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace ztools
