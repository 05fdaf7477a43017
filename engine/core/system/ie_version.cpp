// The installed browser version, read from the local machine's registry.
#include <cstdlib>
#include <cstring>

#include "korvel_System.h"
#include "platform/registry.h"

namespace {

// Zero defaults let a short version text compare as the lowest build of its release.
struct VersionParts {
  long major = 0;
  long minor = 0;
  long build = 0;
};

// "major.minor.build[.more]": each part a number; missing parts are 0.
VersionParts Split(LPCSTR text) {
  // "4.72.3612.1713" gives 4, 72 and 3612: the loop ends after three parts, so the fourth is never
  // parsed. "5.0" leaves build at 0.
  VersionParts v;
  long* parts[] = {&v.major, &v.minor, &v.build};
  const char* p = text;
  for (long* part : parts) {
    char* end = nullptr;
    *part = std::strtol(p, &end, 10);
    // Stops at a part with no digits or at one not followed by a dot; a number read just before
    // the stop is kept.
    if (end == p || *end != '.') break;
    p = end + 1;
  }
  return v;
}

}  // namespace

// Maps the text to a release by major and minor first, then by build; null gives IE_UNKNOWN.
qelIEVERSION qeliIEVersionFromText(LPCSTR version) {
  if (!version) return IE_UNKNOWN;
  const VersionParts v = Split(version);
  if (v.major == 5 && v.minor == 0) {
    // Thresholds are lower bounds tested from the highest down, so their order matters: build 2500
    // fails 2614, passes 2314 and gives IE_50OF2000. A build below 518 ends as IE_UNKNOWN.
    if (v.build >= 2614) return IE_50WIN98SE;
    if (v.build >= 2314) return IE_50OF2000;
    if (v.build >= 2014) return IE_50;
    if (v.build >= 910) return IE_50B2;
    if (v.build >= 518) return IE_50B1;
  }
  if (v.major == 4 && v.minor == 72) {
    if (v.build >= 3612) return IE_401SP2;
    if (v.build >= 3110) return IE_401SP1;
    if (v.build >= 2106) return IE_401;
    if (v.build >= 1712) return IE_40;
    if (v.build >= 1008) return IE_40PP2;
    if (v.build >= 544) return IE_40PP1;
  }
  if (v.major == 4) return IE_401SP2;
  if (v.major == 6) return IE_50WIN98SE;
  return IE_UNKNOWN;
}

// Here the bounds are exclusive upper limits in rising order: 1157 gives IE_30, 1158 gives
// IE_30OSR2, and 1300 or more gives IE_302.
qelIEVERSION qeliIEVersionFromBuild(DWORD build) {
  if (build < 520) return IE_UNKNOWN;
  if (build < 1155) return IE_20W95;
  if (build < 1158) return IE_30;
  if (build < 1215) return IE_30OSR2;
  if (build < 1300) return IE_301;
  return IE_302;
}

// Codes match exactly, with no ranges between them.
qelIEVERSION qeliIEVersionFromIVer(DWORD iver) {
  switch (iver) {
    case 100: return IE_10W95;
    case 102: return IE_20W95;
    case 101: return IE_20WNT;
    default: return IE_UNKNOWN;
  }
}

// Tries "Version", then "Build", then "IVer". The first value that reads with the expected type
// decides, even when it maps to IE_UNKNOWN.
qelIEVERSION qelIEVersion() {
  HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", win::KEY_READ,
                        &key) != win::ERROR_SUCCESS)
    return IE_UNKNOWN;
  auto readNumber = [key](LPCSTR name, DWORD& value) {
    // The size goes in as the buffer's capacity, so it is set afresh for each query.
    DWORD type = 0, size = sizeof value;
    return win::RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(&value), &size) ==
               win::ERROR_SUCCESS &&
           type == win::REG_DWORD;
  };
  qelIEVERSION result = IE_UNKNOWN;
  char text[101] = {};
  // One byte less than the zeroed buffer, so the text stays terminated even if the stored value
  // has no terminator.
  DWORD type = 0, size = 100, number = 0;
  if (win::RegQueryValueEx(key, "Version", &type, reinterpret_cast<BYTE*>(text), &size) ==
          win::ERROR_SUCCESS &&
      type == win::REG_SZ)
    result = qeliIEVersionFromText(text);
  else if (readNumber("Build", number))
    result = qeliIEVersionFromBuild(number);
  else if (readNumber("IVer", number))
    result = qeliIEVersionFromIVer(number);
  // Every path after the successful open comes through here, so the key is closed once.
  win::RegCloseKey(key);
  return result;
}

// The enum value is the index into the table, so both must keep the same order. The strings are
// static; callers don't free them.
LPCSTR qelIEVersionStr(qelIEVERSION version) {
  static const LPCSTR texts[] = {
      "no IE installed or error while retrieving information",
      "Internet Explorer 1.0 (Plus!)",
      "Internet Explorer 2.0 for Windows 95",
      "Internet Explorer 2.0 for Windows NT",
      "Internet Explorer 3.0 - this is the version normally distributed with W95",
      "Internet Explorer 3.0 - this is the version normally distributed with W95b",
      "Internet Explorer 3.01",
      "Internet Explorer 3.02",
      "Internet Explorer 4.0 Platform Preview 1.0 (PP1)",
      "Internet Explorer 4.0 Platform Preview 2.0 (PP2)",
      "Internet Explorer 4.0",
      "Internet Explorer 4.01",
      "Internet Explorer 4.01 Service Pack 1 (SP1)",
      "Internet Explorer 4.01 Service Pack 2 (SP2)",
      "Internet Explorer 5 Developer Preview (Beta 1)",
      "Internet Explorer 5 Beta (Beta 2)",
      "Internet Explorer 5",
      "Internet Explorer 5 (Office 2000)",
      "Internet Explorer 5 (Windows 98 Second Edition)",
  };
  // The signed copy lets the range check catch negative values as well as those past the table.
  const int v = static_cast<int>(version);
  return v >= 0 && v < static_cast<int>(sizeof texts / sizeof texts[0]) ? texts[v]
                                                                          : "Fatal error in detection subroutine";
}
