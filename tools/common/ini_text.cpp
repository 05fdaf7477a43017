/*
 * Turns ini text into a map from a lower-case "section.key" label to its value text, plus a list
 * of section names. Parse replaces everything held before, and the lookups then go through Get,
 * which builds the same label, so writing and reading agree on case. Values stay text until Int or
 * Float converts them on each call.
 */
#include "ini_text.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "tool_text.h"

namespace ztools {

namespace {

// The casts matter, because isspace is undefined for negative char values. Text made up of blanks
// gives an empty string.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Keys that stand before the first section line have an empty section, so their label starts with
// the dot.
std::string Label(const std::string& section, const std::string& key) {
  std::string label;
  label.reserve(section.size() + key.size() + 1);
  label.append(section).push_back('.');
  label.append(key);
  return ToLower(label);
}

}  // namespace

void IniText::Parse(const std::string& text, std::vector<std::string>* problems) {
  m_values.clear();
  m_sections.clear();
  std::string section;
  int number = 0;
  std::size_t pos = 0;
  // The text ends at the first Ctrl-Z or zero byte. If neither occurs, both searches give npos,
  // the largest value, and substr keeps everything.
  const std::size_t end = std::min(text.find('\x1a'), text.find('\0'));
  const std::string body = text.substr(0, end);
  // The bound is inclusive so that a last line without a newline is read too; at worst this adds
  // one empty line, which is skipped.
  while (pos <= body.size()) {
    std::size_t eol = body.find('\n', pos);
    if (eol == std::string::npos) eol = body.size();
    std::string line;
    for (std::size_t i = pos; i < eol; ++i) {
      if (body[i] == '\r') continue;
      // A comment sign cuts the line wherever it stands, even inside a value: "a=1;2" gives "1".
      if (body[i] == ';' || body[i] == '#') break;
      line += body[i];
    }
    ++number;
    pos = eol + 1;
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      section = line.substr(1, line.size() - 2);
      // Names are listed in file order with their case kept, and a section opened twice is listed
      // twice.
      m_sections.push_back(section);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos && problems) problems->push_back(std::to_string(number) + ": no '=' in '" + line + "'");
    const std::string key = Trim(line.substr(0, eq));
    std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    // This also covers "key=" with nothing after it.
    if (value.empty()) value.push_back('1');  // a key alone means "on"
    if (key.empty() && problems) problems->push_back(std::to_string(number) + ": a value without a key");
    // emplace leaves an existing entry alone, which is what makes the first value win.
    if (!m_values.emplace(Label(section, key), value).second && problems)
      problems->push_back(std::to_string(number) + ": '" + key + "' is given twice in [" + section + "]");
  }
}

// The pointer refers to the stored value, so it must not be used after the next Parse.
const std::string* IniText::Get(const std::string& section, const std::string& key) const {
  auto it = m_values.find(Label(section, key));
  return it == m_values.end() ? nullptr : &it->second;
}

std::string IniText::Text(const std::string& section, const std::string& key, const std::string& fallback) const {
  const std::string* v = Get(section, key);
  return v ? *v : fallback;
}

long IniText::Int(const std::string& section, const std::string& key, long fallback) const {
  const std::string* v = Get(section, key);
  if (!v) return fallback;
  // Only an "0x" start is read by base; "010" goes through strtod and gives 10, not octal 8.
  if (v->size() > 1 && (*v)[0] == '0' && ((*v)[1] == 'x' || (*v)[1] == 'X')) return std::strtol(v->c_str(), nullptr, 0);
  // A number outside long's range (or not a number) saturates instead of wrapping.
  const double d = std::strtod(v->c_str(), nullptr);
  // Only NaN differs from itself, and it has no integer value to return.
  if (!(d == d)) return fallback;
  if (d >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  if (d <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
  return static_cast<long>(d);
}

// Unlike Int, a present value never yields the fallback: text that is no number gives 0.
double IniText::Float(const std::string& section, const std::string& key, double fallback) const {
  const std::string* v = Get(section, key);
  if (!v) return fallback;
  if (v->size() > 1 && (*v)[0] == '0' && ((*v)[1] == 'x' || (*v)[1] == 'X'))
    return static_cast<double>(std::strtol(v->c_str(), nullptr, 0));
  return std::strtod(v->c_str(), nullptr);
}

// With keys 0, 1 and 3 present, only the first two values are returned.
std::vector<std::string> IniText::List(const std::string& section) const {
  std::vector<std::string> out;
  for (int i = 0;; ++i) {
    const std::string* v = Get(section, std::to_string(i));
    if (!v) return out;
    out.push_back(*v);
  }
}

}  // namespace ztools
