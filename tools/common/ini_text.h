// Ini text as the game's ini reader sees it: sections in brackets and key=value lines,
// ';' and '#' start comments, blanks around keys and values are dropped, labels are
// matched without regard to case, and the first of two equal labels wins.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace ztools {

class IniText {
 public:
  // Never fails: every line that is not a section line is a key line. Lines that are
  // neither a section nor key=value, and labels given twice, are listed in problems
  // as "LINE: reason" so that data checks can refuse them.
  void Parse(const std::string& text, std::vector<std::string>* problems = nullptr);

  // Null when absent.
  const std::string* Get(const std::string& section, const std::string& key) const;
  bool Has(const std::string& section, const std::string& key) const { return Get(section, key) != nullptr; }
  std::string Text(const std::string& section, const std::string& key, const std::string& fallback = "") const;
  // The reader's conversions: "0x" texts as hexadecimal, others as floating point cut to int.
  long Int(const std::string& section, const std::string& key, long fallback = 0) const;
  double Float(const std::string& section, const std::string& key, double fallback = 0.0) const;
  // The values of keys "0", "1", ... up to the first missing one.
  std::vector<std::string> List(const std::string& section) const;
  const std::vector<std::string>& Sections() const { return m_sections; }

 private:
  std::map<std::string, std::string> m_values;  // lower-case "section.key"
  std::vector<std::string> m_sections;
};

}  // namespace ztools
