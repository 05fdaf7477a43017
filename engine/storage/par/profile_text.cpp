// Finding and editing entries in the text of a private-profile file, line by line.
#include <vector>

#include "par_checks.h"
#include "profile_file.h"

namespace qel_profile {
namespace {

// A stray carriage return counts as a blank, so a line reads the same whichever line
// end it is written back with.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The lines with their own line ends ("\n" or "\r\n"; a last line without a line
// feed may end in a lone "\r" or nothing), so that lines that are not edited are
// written back as they were; new lines take the end of the text's first line.
struct Line {
  std::string text;
  std::string end;
};

struct Lines {
  std::vector<Line> line;
  std::string eol = "\n";

  // A new line at the index; the line before it gets a line feed when it had none.
  void Insert(size_t at, const std::string& text) {
    if (at > 0 && (line[at - 1].end.empty() || line[at - 1].end.back() != '\n')) line[at - 1].end = eol;
    line.insert(line.begin() + static_cast<long>(at), Line{text, eol});
  }
};

Lines Split(const std::string& all) {
  Lines lines;
  size_t first = all.find('\n');
  if (first != std::string::npos && first > 0 && all[first - 1] == '\r') lines.eol = "\r\n";
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    Line l;
    if (end == std::string::npos) {
      l.text = all.substr(pos);
      end = all.size();
      if (!l.text.empty() && l.text.back() == '\r') {
        l.text.pop_back();
        l.end = "\r";
      }
    } else {
      l.text = all.substr(pos, end - pos);
      l.end = "\n";
      if (!l.text.empty() && l.text.back() == '\r') {
        l.text.pop_back();
        l.end = "\r\n";
      }
    }
    lines.line.push_back(l);
    pos = end + 1;
  }
  return lines;
}

std::string Join(const Lines& lines) {
  std::string content;
  for (const Line& l : lines.line) content += l.text + l.end;
  return content;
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
long FindSection(const Lines& lines, LPCSTR lpszSection) {
  const std::string section = Trim(lpszSection);
  for (size_t i = 0; i < lines.line.size(); ++i) {
    Parsed p = Parse(lines.line[i].text, i == 0);
    if (p.kind == SECTION && qeliParSameName(p.name.c_str(), section.c_str())) return static_cast<long>(i);
  }
  return -1;
}

// The line after the section's last line (the next header or the end).
size_t SectionEnd(const Lines& lines, size_t header) {
  for (size_t i = header + 1; i < lines.line.size(); ++i)
    if (Parse(lines.line[i].text, false).kind == SECTION) return i;
  return lines.line.size();
}

bool HasLineBreak(LPCSTR s) {
  for (; s && *s; ++s)
    if (*s == '\n' || *s == '\r') return true;
  return false;
}

long At(size_t i) { return static_cast<long>(i); }

}  // namespace

bool FindEntry(const std::string& strContent, LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  if (!lpszSection || !lpszKey) return false;
  Lines lines = Split(strContent);
  long header = FindSection(lines, lpszSection);
  if (header < 0) return false;
  std::string key = Trim(lpszKey);
  size_t end = SectionEnd(lines, static_cast<size_t>(header));
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
    Parsed p = Parse(lines.line[i].text, false);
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

bool EditEntry(std::string& strContent, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  if (!lpszSection || HasLineBreak(lpszSection) || std::string(lpszSection).find(']') != std::string::npos)
    return false;
  if (lpszKey) {
    std::string key = lpszKey;
    if (key.empty() || key != Trim(key) || key[0] == '[' || key[0] == ';' || key.find('=') != std::string::npos ||
        HasLineBreak(lpszKey))
      return false;
  }
  if (HasLineBreak(lpszValue)) return false;

  Lines lines = Split(strContent);
  long found = FindSection(lines, lpszSection);
  if (found < 0) {
    if (!lpszKey || !lpszValue) return true;  // nothing to remove
    lines.Insert(lines.line.size(), std::string("[") + lpszSection + "]");
    lines.Insert(lines.line.size(), std::string(lpszKey) + "=" + lpszValue);
    strContent = Join(lines);
    return true;
  }
  size_t header = static_cast<size_t>(found);
  size_t end = SectionEnd(lines, header);
  if (!lpszKey) {
    lines.line.erase(lines.line.begin() + At(header), lines.line.begin() + At(end));
    strContent = Join(lines);
    return true;
  }
  size_t last = header;  // the section's last line with anything on it
  for (size_t i = header + 1; i < end; ++i) {
    Parsed p = Parse(lines.line[i].text, false);
    if (p.kind == ENTRY && qeliParSameName(p.name.c_str(), lpszKey)) {
      if (lpszValue)
        lines.line[i].text = std::string(lpszKey) + "=" + lpszValue;
      else
        lines.line.erase(lines.line.begin() + At(i));
      strContent = Join(lines);
      return true;
    }
    if (!Trim(lines.line[i].text).empty()) last = i;
  }
  if (!lpszValue) return true;  // nothing to remove
  lines.Insert(last + 1, std::string(lpszKey) + "=" + lpszValue);
  strContent = Join(lines);
  return true;
}

}  // namespace qel_profile
