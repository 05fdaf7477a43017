// Shortcuts as desktop entries: the menu and desktop files of this system.
#include <string>
#include <vector>

#include "korvel_Tools.h"
#include "platform/files.h"
#include "tool_args.h"

using qel_tools::IsName;
using qel_tools::IsText;

namespace {

// Builds the text of a desktop entry from a target, its arguments and a working folder, and hands
// it to the platform layer to be written. The argument tail is split into words, each word is
// quoted for the Exec line, percent signs are doubled, and the escapes of the file format come
// last. The order matters, because each step escapes what the one before it produced.
constexpr size_t kMaxLinkName = MAX_PATH - 1;

// Only s is folded to lower case, so tail must be given in lower case.
bool EndsWithNoCase(const std::string& s, const char* tail) {
  size_t n = std::char_traits<char>::length(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = s[s.size() - n + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != tail[i]) return false;
  }
  return true;
}

// A command tail split at blanks outside double quotes; the quotes are dropped.
std::vector<std::string> SplitArguments(const std::string& tail) {
  std::vector<std::string> args;
  std::string cur;
  // any marks that a word has begun, which an empty cur cannot show: a "" b gives three words, the
  // middle one empty.
  bool quoted = false, any = false;
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(cur);
  return args;
}

// One word of an Exec line: quoted when it holds a reserved character, with '"', '`',
// '$' and '\' escaped inside the quotes.
std::string ExecWord(const std::string& word) {
  static const char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";
  // An empty word is quoted as well, or it would vanish from the command line.
  if (!word.empty() && word.find_first_of(kReserved) == std::string::npos) return word;
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// The escapes of a value in the file: backslash and control characters.
std::string Value(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

int qelCreateLink(LPCSTR lpszLinkFile, LPCSTR lpszTarget, LPCSTR lpszArguments, LPCSTR lpszWorkingFolder) {
  if (!IsName(lpszLinkFile) || !IsName(lpszTarget)) return 0;
  if ((lpszArguments && !IsText(lpszArguments)) || (lpszWorkingFolder && !IsText(lpszWorkingFolder)))
    return 0;
  std::string link = lpszLinkFile;
  if (link.size() > kMaxLinkName) return 0;
  // The last four characters go whatever their case: "App.LNK" becomes "App.desktop".
  if (EndsWithNoCase(link, ".lnk")) link.replace(link.size() - 4, 4, ".desktop");
  link = plat::NativePath(link);

  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken.
  std::string name = link.substr(link.rfind('/') + 1);
  // Only the last extension goes, so "a.b.desktop" shows as "a.b"; a dot in first place is kept.
  if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  if (name.empty()) return 0;

  std::string exec = ExecWord(plat::NativePath(lpszTarget));
  for (const std::string& arg : SplitArguments(lpszArguments ? lpszArguments : ""))
    exec += ' ' + ExecWord(arg);
  std::string execField;
  // A percent sign starts a field code in an Exec line, so a literal one is written twice.
  for (char c : exec) execField += c == '%' ? std::string("%%") : std::string(1, c);

  // A backslash in a word is doubled by ExecWord and again by Value, so one becomes four in the
  // file.
  std::string entry = "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + Value(name) +
                      "\nExec=" + Value(execField) + "\n";
  if (lpszWorkingFolder && *lpszWorkingFolder)
    entry += "Path=" + Value(plat::NativePath(lpszWorkingFolder)) + "\n";
  entry += "Terminal=false\n";
  return plat::WriteFileAtomically(link, entry) ? 1 : 0;
}
