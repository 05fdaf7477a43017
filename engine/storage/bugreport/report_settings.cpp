// The remembered addresses of the send dialog, in the bug reports' registry key.
#include "report_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "korvel_BugReport.h"
#include "korvel_Tools.h"

// Keeps the send dialog's address list as numbered registry values, "Address 0" upwards, with
// "Count" and "Default" beside them. qelReadBugReportAddresses loads and sorts the list, and
// qelRememberBugReportAddresses writes it back in that sorted order with a newly typed address at
// the end. "Default" is therefore a registry number, while nSelection is an index into the sorted
// list.
const char qelBugReportAddress[] = "bugs@quenvar.example";

namespace qeli_report {

namespace {
constexpr DWORD kAddressBytes = 256;
// A count beyond this is a damaged value, not a list anybody typed.
constexpr DWORD kMostAddresses = 1024;

std::string AddressName(std::size_t nNumber) {
  char szName[32];
  std::snprintf(szName, sizeof szName, "Address %u", static_cast<unsigned>(nNumber));
  return szName;
}

bool LessWithoutCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter: tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

HKEY OpenKey() {
  return qelRegOpenCreate(qelRegOpenCreate(qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software"), "quenvar"),
                          "AssertBox");
}

std::string ReadText(HKEY hKey, LPCSTR lpszName, DWORD nSize) {
  std::vector<char> buffer(nSize + 1, 0);
  DWORD dwSize = nSize;
  if (!hKey || !qelRegGetString(hKey, lpszName, buffer.data(), &dwSize)) return "";
  // With nSize 256 the zero lands at index 255 at the latest, so at most 255 characters are
  // returned.
  buffer[std::min(dwSize, nSize - 1)] = 0;
  return buffer.data();
}

}  // namespace qeli_report

qelSBugReportAddresses qelReadBugReportAddresses() {
  HKEY hKey = qeli_report::OpenKey();
  DWORD dwCount = 0, dwDefault = 0;
  if (hKey) {
    qelRegGetInt(hKey, "Count", &dwCount);
    qelRegGetInt(hKey, "Default", &dwDefault);
  }
  qelSBugReportAddresses addresses{{}, -1};
  // A null key leaves the count at 0 and ends here, so the code below has an open key.
  if (dwCount == 0) {
    if (hKey) qelRegClose(hKey);
    addresses.list.push_back(qelBugReportAddress);
    addresses.nSelection = 0;
    return addresses;
  }
  std::string strDefault;
  bool fDefault = false;
  for (DWORD i = 0; i < std::min(dwCount, qeli_report::kMostAddresses); ++i) {
    const std::string strAddress = qeli_report::ReadText(hKey, qeli_report::AddressName(i).c_str(),
                                                         qeli_report::kAddressBytes);
    if (strAddress.empty()) continue;
    addresses.list.push_back(strAddress);
    // Compares the registry number, not the list index, which falls behind once an empty value is
    // skipped. The text is kept because sorting moves it: "b", "a" with Default 0 becomes "a", "b"
    // with selection 1. If the default is missing, the selection stays -1.
    if (i == dwDefault) {
      strDefault = strAddress;
      fDefault = true;
    }
  }
  qelRegClose(hKey);
  std::stable_sort(addresses.list.begin(), addresses.list.end(), qeli_report::LessWithoutCase);
  if (fDefault)
    addresses.nSelection = static_cast<int>(std::find(addresses.list.begin(), addresses.list.end(), strDefault) -
                                            addresses.list.begin());
  return addresses;
}

void qelRememberBugReportAddresses(const std::vector<std::string>& list, const std::string& strTyped) {
  HKEY hKey = qeli_report::OpenKey();
  if (!hKey) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    qelRegSetString(hKey, qeli_report::AddressName(i).c_str(), list[i].c_str());
  DWORD dwCount = static_cast<DWORD>(list.size());
  DWORD dwDefault = 0;
  // The search is case-sensitive, so an address that differs only in case is added as a new one.
  const auto found = std::find(list.begin(), list.end(), strTyped);
  if (strTyped.empty()) {
    dwDefault = 0;
  } else if (found == list.end()) {
    qelRegSetString(hKey, qeli_report::AddressName(list.size()).c_str(), strTyped.c_str());
    // The old count is the new entry's number: with three addresses the typed one becomes "Address
    // 3", Default 3 and Count 4.
    dwDefault = dwCount++;
  } else {
    dwDefault = static_cast<DWORD>(found - list.begin());
  }
  qelRegSetInt(hKey, "Count", dwCount);
  qelRegSetInt(hKey, "Default", dwDefault);
  qelRegClose(hKey);
}
