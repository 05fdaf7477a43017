// Reading and rewriting private-profile files line by line.
#include "profile_file.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "par_checks.h"
#include "platform/files.h"

namespace qel_profile {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The file's lines without their line ends, and the line end it uses.
struct Lines {
  std::vector<std::string> text;
  std::string eol = "\n";
};

bool Load(const std::string& path, Lines& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t first = all.find('\n');
  if (first != std::string::npos && first > 0 && all[first - 1] == '\r') lines.eol = "\r\n";
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.text.push_back(line);
    pos = end + 1;
  }
  return true;
}

enum Kind { OTHER, SECTION, ENTRY };

struct Parsed {
  Kind kind = OTHER;
  std::string name;   // section or key
  std::string value;  // an entry's value, trimmed
};

Parsed Parse(const std::string& line, bool first) {
  Parsed p;
  size_t b = 0;
  // A byte-order mark before the first line belongs to no name.
  if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) b = 3;
  while (b < line.size() && IsSpace(line[b])) ++b;
  if (b >= line.size() || line[b] == ';') return p;
  if (line[b] == '[') {
    size_t close = line.find(']', b + 1);
    p.kind = SECTION;
    p.name = Trim(line.substr(b + 1, close == std::string::npos ? std::string::npos : close - b - 1));
    return p;
  }
  size_t equals = line.find('=', b);
  if (equals == std::string::npos) return p;
  p.kind = ENTRY;
  p.name = Trim(line.substr(b, equals - b));
  p.value = Trim(line.substr(equals + 1));
  return p;
}

// The index of the first header of the section, or -1.
long FindSection(const Lines& lines, LPCSTR section) {
  for (size_t i = 0; i < lines.text.size(); ++i) {
    Parsed p = Parse(lines.text[i], i == 0);
    if (p.kind == SECTION && qeliParSameName(p.name.c_str(), section)) return static_cast<long>(i);
  }
  return -1;
}

// The line after the section's last line (the next header or the end).
size_t SectionEnd(const Lines& lines, size_t header) {
  for (size_t i = header + 1; i < lines.text.size(); ++i)
    if (Parse(lines.text[i], false).kind == SECTION) return i;
  return lines.text.size();
}

bool HasLineBreak(LPCSTR s) {
  for (; s && *s; ++s)
    if (*s == '\n' || *s == '\r') return true;
  return false;
}

bool Store(const std::string& path, const Lines& lines) {
  std::string content;
  for (const std::string& line : lines.text) content += line + lines.eol;
  if (plat::WriteFileAtomically(path, content)) return true;
  // A file that may be written in a folder that may not: rewrite it in place.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool ReadEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  if (!lpszSection || !lpszKey) return false;
  Lines lines;
  if (!Load(strPath, lines)) return false;
  long header = FindSection(lines, lpszSection);
  if (header < 0) return false;
  std::string key = Trim(lpszKey);
  size_t end = SectionEnd(lines, static_cast<size_t>(header));
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
    Parsed p = Parse(lines.text[i], false);
    if (p.kind != ENTRY || !qeliParSameName(p.name.c_str(), key.c_str())) continue;
    std::string value = p.value;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    if (value.size() > kMaxValue) value.resize(kMaxValue);
    strValue = value;
    return true;
  }
  return false;
}

bool WriteEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  if (!lpszSection || HasLineBreak(lpszSection) || std::string(lpszSection).find(']') != std::string::npos)
    return false;
  if (lpszKey) {
    std::string key = lpszKey;
    if (key.empty() || key != Trim(key) || key[0] == '[' || key[0] == ';' || key.find('=') != std::string::npos ||
        HasLineBreak(lpszKey))
      return false;
  }
  if (HasLineBreak(lpszValue)) return false;

  Lines lines;
  Load(strPath, lines);  // a missing file starts empty
  long found = FindSection(lines, lpszSection);
  if (found < 0) {
    if (!lpszKey || !lpszValue) return true;  // nothing to remove
    lines.text.push_back(std::string("[") + lpszSection + "]");
    lines.text.push_back(std::string(lpszKey) + "=" + lpszValue);
    return Store(strPath, lines);
  }
  size_t header = static_cast<size_t>(found);
  size_t end = SectionEnd(lines, header);
  if (!lpszKey) {
    lines.text.erase(lines.text.begin() + static_cast<long>(header), lines.text.begin() + static_cast<long>(end));
    return Store(strPath, lines);
  }
  size_t last = header;  // the section's last line with anything on it
  for (size_t i = header + 1; i < end; ++i) {
    Parsed p = Parse(lines.text[i], false);
    if (p.kind == ENTRY && qeliParSameName(p.name.c_str(), lpszKey)) {
      if (lpszValue)
        lines.text[i] = std::string(lpszKey) + "=" + lpszValue;
      else
        lines.text.erase(lines.text.begin() + static_cast<long>(i));
      return Store(strPath, lines);
    }
    if (!Trim(lines.text[i]).empty()) last = i;
  }
  if (!lpszValue) return true;  // nothing to remove
  lines.text.insert(lines.text.begin() + static_cast<long>(last) + 1, std::string(lpszKey) + "=" + lpszValue);
  return Store(strPath, lines);
}

}  // namespace qel_profile
