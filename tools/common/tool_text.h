// Line-oriented text sources of the data tools: reading, splitting into words,
// numbers and key=value options, and errors that name the file and line.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ztools {

// Reads a whole file as bytes; false with a reason.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);
// Writes the bytes through a temporary file and a rename, so a stopped build never
// leaves half a file; a file that already holds exactly them only gets a new time.
bool WriteIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// One line of a source with its number (from 1); comments and blanks are already gone.
struct SourceLine {
  int number = 0;
  std::vector<std::string> words;
};

// Splits a source text into lines of words. Blanks separate words; '#' outside quotes
// starts a comment; "..." keeps blanks and '#' inside a word (the quotes are dropped).
// Empty lines are left out. False with "LINE: reason" for an unclosed quote.
bool SplitSource(const std::string& text, std::vector<SourceLine>& lines, std::string& error);

// Decimal or 0x hexadecimal, with an optional sign; the whole text must be the number.
bool ParseInt(const std::string& text, long long& value);
bool ParseDouble(const std::string& text, double& value);
// Two integers joined by sep ("24x40", "12,40").
bool ParsePair(const std::string& text, char sep, long long& a, long long& b);
// A colour as six hex digits RRGGBB (alpha becomes 255) or eight AARRGGBB.
bool ParseColour(const std::string& text, std::uint32_t& argb);

// key=value words. Parse fails on a word without '=' or a key given twice.
class Options {
 public:
  bool Parse(const std::vector<std::string>& words, std::size_t first, std::string& error);
  bool Has(const std::string& key) const { return m_values.count(key) != 0; }
  std::string Text(const std::string& key, const std::string& fallback = "") const;
  // False with a reason when the value is there but not a number in [low, high].
  bool Int(const std::string& key, long long fallback, long long low, long long high, long long& out,
           std::string& error) const;
  bool Double(const std::string& key, double fallback, double low, double high, double& out,
              std::string& error) const;
  // Keys that nobody asked for: a misspelt option is an error, not silence.
  std::vector<std::string> Unused() const;
  const std::map<std::string, std::string>& All() const { return m_values; }

 private:
  std::map<std::string, std::string> m_values;
  mutable std::map<std::string, bool> m_used;
};

// "file:line: message".
std::string AtLine(const std::string& file, int line, const std::string& message);

std::string ToUpper(std::string text);
std::string ToLower(std::string text);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string FolderOf(const std::string& path);

}  // namespace ztools
