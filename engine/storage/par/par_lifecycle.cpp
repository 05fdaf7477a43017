// Start and end of the parameter store at library load and unload: the program's
// names are fixed and the store is built over the process's command line.
#include "korvel_Par.h"
#include "korvel_String.h"
#include "par_names.h"
#include "platform/process.h"

// Defined by a program that names itself with qelAPPLICATION; absent otherwise.
extern "C" const char* qeliApplicationInternalName() __attribute__((weak));

std::string qeliParCommandLine() {
  std::vector<std::string> words = plat::CommandLineWords();
  std::string line;
  if (words.empty()) return line;
  // The program is always quoted; a quote inside it could not be.
  line = "\"";
  for (char c : words[0])
    if (c != '"') line += c;
  line += '"';
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty()) continue;  // holds no parameter
    line += ' ';
    if (word.find_first_of(" \t\"") == std::string::npos) {
      line += word;
      continue;
    }
    // Quoted; a doubled quote inside quotes stands for one.
    line += '"';
    for (char c : word) {
      line += c;
      if (c == '"') line += '"';
    }
    line += '"';
  }
  return line;
}

std::string qeliParCommandLineTail(LPCSTR lpszCommandLine) {
  if (!lpszCommandLine) return std::string();
  std::string line = lpszCommandLine;
  if (!line.empty() && line[0] == '"') {
    size_t close = line.find('"', 1);
    return close == std::string::npos ? std::string() : line.substr(close + 1);
  }
  size_t blank = line.find(' ');
  return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

void qeliParSplitApplicationName(LPCSTR lpszText, LPCSTR lpszProgramPath, std::string& strName,
                                 std::string& strSubName) {
  std::string text = lpszText ? lpszText : "";
  size_t slash = text.find('\\');
  strName = text.substr(0, slash);
  strSubName = slash == std::string::npos ? std::string() : text.substr(slash + 1);
  if (strSubName.empty()) strSubName = "default";
  if (strName.empty()) {
    std::string path = lpszProgramPath ? lpszProgramPath : "";
    size_t folder = path.find_last_of("/\\");
    strName = folder == std::string::npos ? path : path.substr(folder + 1);
    size_t dot = strName.rfind('.');
    if (dot != std::string::npos && dot > 0) strName.resize(dot);
  }
}

QEL_API void qeliParInit() {
  std::string path = plat::ProgramPath();
  qelCHECK_TEXT(!path.empty(), "dwApplicationFileNameLen>0", "Cannot get module file name", qelMsgAssertionFailed);
  std::string name, subName;
  qeliParSplitApplicationName(qeliApplicationInternalName ? qeliApplicationInternalName() : "", path.c_str(), name,
                              subName);
  qeliParStoreName(g_szParApplicationName, name.c_str());
  qeliParStoreName(g_szParApplicationSubname, subName.c_str());
  qelCHECK_TEXT(g_szParApplicationSubname[0] != 0, "(int)strlen(m_lpszApplicationSubname)>0",
                "Application subname is invalid (must be non zero)", qelMsgNoApplicationName);
  qelCHECK_TEXT(g_szParApplicationName[0] != 0, "(int)strlen(m_lpszApplicationName)>0",
                "Application name is invalid (must be non zero)", qelMsgNoApplicationName);
  delete g_lpParDefault;
  g_lpParDefault = new qelCPar;
}

QEL_API void qeliParFini() {
  delete g_lpParDefault;
  g_lpParDefault = nullptr;
}
