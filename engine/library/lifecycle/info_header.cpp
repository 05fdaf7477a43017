// The start-up header of the log and the list of code parameters.
#include <cstdio>
#include <string>

#include "korvel_Par.h"
#include "korvel_String.h"
#include "korvel_System.h"
#include "lifecycle_internal.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/system_info.h"

namespace qeli_life {
namespace {

std::string Trim(const std::string& strText, const char* lpszChars) {
  size_t nFirst = strText.find_first_not_of(lpszChars);
  if (nFirst == std::string::npos) return std::string();
  size_t nLast = strText.find_last_not_of(lpszChars);
  return strText.substr(nFirst, nLast - nFirst + 1);
}

std::string UserName() {
  std::string strName = plat::UserName();
  if (strName.empty()) return "Unknown";
  // The name as a buffer of 260 characters holds it.
  return strName.substr(0, 259);
}

void LogMemory() {
  plat::MemoryStatus status;
  plat::QueryMemoryStatus(status);
  char szTotal[32], szAvailable[32];
  qelLOG('I', "physical memory total %s, virtual memory available %s", qeliMTOA(szTotal, status.totalPhysical),
         qeliMTOA(szAvailable, status.availableVirtual));
}

// The kernel's name and release numbers, with its build text where the system's
// service level would stand.
void LogSystem() {
  plat::SystemVersion version;
  plat::QuerySystemVersion(version);
  std::string strDetails = " " + Trim(version.details, " ");
  qelLOG('I', "%s version %u.%u.%u%s, DirectX %s", version.name.empty() ? "Unknown" : version.name.c_str(),
         version.major, version.minor, version.build, strDetails.c_str(), qelGetDirectXVersionDesc());
}

void LogProcessor() {
  char szSpeed[16] = "???";
  if (DWORD dwMHz = qelGetProcessorSpeed()) std::snprintf(szSpeed, sizeof szSpeed, "%u", dwMHz);
  std::int64_t nFrequency = plat::PerformanceFrequency();
  double dFrequencyMHz = nFrequency > 0 ? static_cast<double>(nFrequency) / 1000000.0 : 0.0;
  qelLOG('I', "Pentium %s%s MHz, HPC Freq %.1f MHz, LPC Res %.1f KHz", qelIsMMXPresent() ? "MMX " : "", szSpeed,
         dFrequencyMHz, qeliSysGetTickResolution());
}

}  // namespace

void LogInfoHeader() {
  if (!fOnce) return;
  std::string strTime = Trim(plat::LocalTimeText(), "\r\n");
  qelLOG('I', "%s, %s is %s the application", strTime.c_str(), UserName().c_str(),
         qelIsDebuggerPresent() ? "debugging" : "using");
  qelLOG('I', "current path %s", plat::CurrentFolder().c_str());
  qelLOG('I', "command line %s", qeliParCommandLine().c_str());
  LogMemory();
  LogSystem();
  qelLOG('I', "%s", qelIEVersionStr(qelIEVersion()));
  LogProcessor();
  // Without a running window system (a program with no window) the mode is not known,
  // and the header says so rather than leave the line out.
  unsigned nWidth = 0, nHeight = 0, nBits = 0;
  if (plat::DisplayMode(nWidth, nHeight, nBits))
    qelLOG('I', "Display mode %ux%ux%u", nWidth, nHeight, nBits);
  else
    qelLOG('I', "Display mode unknown (no window system running)");
  fOnce = 0;
}

void LogCodeParameters() {
  for (const qelCCodeParameter* lpPar = qelCCodeParameter::Walk(nullptr); lpPar;
       lpPar = qelCCodeParameter::Walk(lpPar)) {
    char szWhere[300] = "<unavailable>";
#if defined(QEL_DIAGNOSTIC)
    lpPar->m_idWhere.GetFileLine(szWhere, sizeof szWhere);
#endif
    auto text = [](LPCSTR lpsz) { return lpsz ? lpsz : ""; };
    qelLOG('X', "%s parameter %s\\%s = %s defined in %s",
           lpPar->GetType() == qelCCodeParameter::CP_OVERRIDE ? "override" : "default", text(lpPar->GetSection()),
           text(lpPar->GetName()), text(lpPar->GetValue()), szWhere);
  }
}

}  // namespace qeli_life
