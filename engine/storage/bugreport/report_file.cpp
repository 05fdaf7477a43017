// A bug report on disk: the log copied whole, the user's comment framed after it.
#include <ctime>
#include <string>

#include "diag/diag_state.h"
#include "korvel_BugReport.h"
#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "korvel_VolMaker.h"
#include "platform/class_file.h"
#include "report_settings.h"

namespace {

// Proposes a name for a bug report and writes the report. qelBugReportFileName builds folder plus
// time stamp, and qelSaveBugReport copies the log there, appends the comment and stores the chosen
// folder as "SaveLocation", which the next proposal starts from.
constexpr DWORD kPathBytes = 260;
const std::string kDashes(56, '-');

// The comment block, appended to the copied log; false when it could not be written.
bool AppendComment(LPCSTR lpszFileName, const std::string& strComment) {
  const std::string strBlock = kDashes + "\nUSER COMMENT\n" + kDashes + "\n" + strComment + "\n" + kDashes;
  // Anything thrown while opening or writing becomes false, so callers have one kind of failure to
  // handle.
  try {
    CFile file;
    if (!file.Open(lpszFileName, CFile::modeWrite | CFile::modeNoTruncate)) return false;
    file.SeekToEnd();
    file.Write(strBlock.data(), static_cast<UINT>(strBlock.size()));
    file.Close();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string qelBugReportFileName() {
  char szFolder[kPathBytes] = {};
  HKEY hKey = qeli_report::OpenKey();
  std::string strSaved = qeli_report::ReadText(hKey, "SaveLocation", kPathBytes);
  if (hKey) qelRegClose(hKey);
  if (!strSaved.empty())
    strSaved.copy(szFolder, sizeof szFolder - 1);
  else
    qelGetSystemFolder(1, szFolder);
  qelDirBackSlash(szFolder, sizeof szFolder);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the time cannot be converted, the zeroed tm still formats, as "001_000000.BUG".
  if (const std::tm* lpLocal = std::localtime(&now)) local = *lpLocal;
  char szName[32];
  // Day of the year, then the time: 1 February, 14:05:09 gives "032_140509.BUG".
  std::strftime(szName, sizeof szName, "%j_%H%M%S.BUG", &local);
  return (std::string(szFolder) + szName).substr(0, kPathBytes - 1);
}

int qelSaveBugReport(LPCSTR lpszFileName, LPCSTR lpszComment) {
  if (!lpszFileName || !*lpszFileName) return 0;
  // Flushed first, so that the copy also holds the latest log lines.
  qeliFlushLog();
  const LPCSTR lpszLog = qelGetLogName();
  if (!lpszLog || !*lpszLog || !qelCopyFile(lpszLog, lpszFileName, 0)) return 0;
  if (lpszComment && *lpszComment && !AppendComment(lpszFileName, lpszComment)) return 0;

  const std::string strName = lpszFileName;
  const std::string::size_type nSlash = strName.find_last_of("/\\");
  if (nSlash != std::string::npos) {
    HKEY hKey = qeli_report::OpenKey();
    if (hKey) {
      // The trailing slash is kept: "D:\tmp\a.BUG" stores "D:\tmp\". A failure here does not
      // change the result.
      qelRegSetString(hKey, "SaveLocation", strName.substr(0, nSlash + 1).c_str());
      qelRegClose(hKey);
    }
  }
  return 1;
}
