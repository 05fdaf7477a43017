// Looking values up and converting them; nothing is cached, every call converts.
#include <string>
#include <vector>

#include "ini_numbers.h"
#include "korvel_Ini.h"
#include "korvel_Memory.h"
#include "korvel_String.h"

// Finds values by section and key and converts their text to strings, numbers, points, rectangles
// and regions. The getters all come down to _GetString, which has MakeLabel join section,
// separator and key just as ParseText does when it stores a label, with null taken as empty text.
// The table yields an offset, and the text is read at that place in the value store. GetPoint,
// GetRect and GetRgn reach it through GetIntSerie, which splits one value into several numbers.
std::string qelCIni::MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey) const {
  std::string label = lpszSection ? lpszSection : "";
  label += m_chSeparator;
  if (lpszKey) label += lpszKey;
  return label;
}

// The returned pointer leads straight into the value store. A later Add or Empty may move that
// block, so use the text before the ini object is opened again or closed. The table holds offsets
// rather than pointers for the same reason.
LPCSTR qelCIni::_GetString(LPCSTR lpszSection, LPCSTR lpszKey) {
  qelCHECK_TEXT(m_Data.m_lpLabelArray != nullptr, "m_lpLabelArray!=0", qelMsgNotInitialized, qelMsgAssertionFailed);
  if (!m_Data.m_lpLabelArray) return nullptr;
  const DWORD hLabel = m_Data.GetHandle(MakeLabel(lpszSection, lpszKey).c_str());
  if (hLabel == qelHASHARRAY_NOHANDLE) return nullptr;
  const unsigned long dwOffset = m_Data.GetData(hLabel);
  if (dwOffset >= m_DataStack.GetSize()) return nullptr;
  return reinterpret_cast<LPCSTR>(m_DataStack.GetData() + dwOffset);
}

// Returns a copy, which stays valid when the store moves. The default stands in for a missing
// label only; a key written without a value was stored as "1" and is returned as that.
std::string qelCIni::GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault, BOOL* pbFound) {
  LPCSTR lpszValue = _GetString(lpszSection, lpszKey);
  if (pbFound) *pbFound = lpszValue != nullptr;
  if (lpszValue) return lpszValue;
  return lpszDefault ? lpszDefault : "";
}

// Cuts toward zero, so "12.9" gives 12. Text that is no number gives 0, not lDefault, and still
// counts as found.
long qelCIni::GetInt(LPCSTR lpszSection, LPCSTR lpszKey, long lDefault, BOOL* pbFound) {
  LPCSTR lpszValue = _GetString(lpszSection, lpszKey);
  if (pbFound) *pbFound = lpszValue != nullptr;
  if (!lpszValue) return lDefault;
  return qeli::IniTruncToLong(qeli::ScanIniNumber(lpszValue, nullptr));
}

float qelCIni::GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float fDefault, BOOL* pbFound) {
  LPCSTR lpszValue = _GetString(lpszSection, lpszKey);
  if (pbFound) *pbFound = lpszValue != nullptr;
  if (!lpszValue) return fDefault;
  return qeli::IniToFloat(qeli::ScanIniNumber(lpszValue, nullptr));
}

int qelCIni::Exists(LPCSTR lpszSection, LPCSTR lpszKey) { return _GetString(lpszSection, lpszKey) != nullptr; }

// *pdwCount is the room in plValues on entry and the number of values taken on return. With
// plValues null nothing is stored and the room is ignored, which lets a caller count first. A
// missing label returns 0 and leaves the count alone; a present one returns 1 even if no number
// was taken.
int qelCIni::GetIntSerie(LPCSTR lpszSection, LPCSTR lpszKey, long* plValues, DWORD* pdwCount) {
  LPCSTR lpszValue = _GetString(lpszSection, lpszKey);
  if (!lpszValue) return 0;
  qelCHECK_TEXT(pdwCount != nullptr, "pdwCount!=0", qelMsgInvalidWritePointer, qelMsgAssertionFailed);
  // Without a count there is no room to store into.
  const DWORD dwRoom = pdwCount ? *pdwCount : 0;
  DWORD dwTaken = 0;
  if (LPSTR* lplpszPieces = qelStrTokAlloc(lpszValue, nullptr, ",() \t", nullptr, nullptr, nullptr, nullptr, 0)) {
    for (LPSTR* lpPiece = lplpszPieces; *lpPiece; ++lpPiece) {
      if (plValues && dwTaken >= dwRoom) break;
      LPCSTR lpszEnd = nullptr;
      const double dValue = qeli::ScanIniNumber(*lpPiece, &lpszEnd);
      // A piece must be a number to its last character, else the series ends there: the pieces 10,
      // 20, 5px, 30 give a count of 2.
      if (*lpszEnd) break;
      // Rounds where GetInt cuts: 2.5 becomes 3 here.
      if (plValues) plValues[dwTaken] = qeli::IniRoundToLong(dValue);
      ++dwTaken;
    }
    qelStrTokFree(lplpszPieces);
  }
  if (pdwCount) *pdwCount = dwTaken;
  return 1;
}

int qelCIni::GetPoint(LPCSTR lpszSection, LPCSTR lpszKey, POINT* lpPoint) {
  long lValues[2];
  DWORD dwCount = 2;
  // Too few numbers fail, but surplus ones do not: the room of 2 ends the scan, so a third number
  // is ignored.
  if (!GetIntSerie(lpszSection, lpszKey, lValues, &dwCount) || dwCount != 2) return 0;
  qelCHECK_TEXT(lpPoint != nullptr, "lpPoint!=0", qelMsgInvalidWritePointer, qelMsgAssertionFailed);
  if (!lpPoint) return 0;
  lpPoint->x = static_cast<LONG>(lValues[0]);
  lpPoint->y = static_cast<LONG>(lValues[1]);
  return 1;
}

int qelCIni::GetRect(LPCSTR lpszSection, LPCSTR lpszKey, RECT* lpRect) {
  long lValues[4];
  DWORD dwCount = 4;
  // Fewer than four numbers leave *lpRect untouched. The values are taken in the order left, top,
  // right, bottom and are not sorted.
  if (!GetIntSerie(lpszSection, lpszKey, lValues, &dwCount) || dwCount != 4) return 0;
  qelCHECK_TEXT(lpRect != nullptr, "lpRect!=0", qelMsgInvalidWritePointer, qelMsgAssertionFailed);
  if (!lpRect) return 0;
  lpRect->left = static_cast<LONG>(lValues[0]);
  lpRect->top = static_cast<LONG>(lValues[1]);
  lpRect->right = static_cast<LONG>(lValues[2]);
  lpRect->bottom = static_cast<LONG>(lValues[3]);
  return 1;
}

int qelCIni::GetRgn(LPCSTR lpszSection, LPCSTR lpszKey, CRgn* lpRgn) {
  DWORD dwCount = 0;
  // The first pass only counts, so that the block can be sized; the second one fills it.
  // Coordinates come in pairs and a polygon needs three points, hence an even count of at least 6.
  int fRes = GetIntSerie(lpszSection, lpszKey, nullptr, &dwCount);
  if (!fRes || (dwCount & 1) || dwCount < 6) return 0;
  qelCHECK_TEXT(lpRgn != nullptr, "lpRgn!=0", qelMsgInvalidWritePointer, qelMsgAssertionFailed);
  if (!lpRgn) return 0;
  // The count is bounded by the text, but its bytes must still fit one tracked block.
  if (dwCount > qelDATASTACK_MAXSIZE / sizeof(long)) {
    qelLOG('E', "...region %s.%s has too many points (%lu values)", lpszSection ? lpszSection : "",
           lpszKey ? lpszKey : "", static_cast<unsigned long>(dwCount));
    return 0;
  }
  long* plValues = static_cast<long*>(
      qelMemAlloc(static_cast<DWORD>(dwCount * sizeof(long)), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  if (!plValues) return 0;
  fRes = GetIntSerie(lpszSection, lpszKey, plValues, &dwCount);
  qelCHECK_TEXT(fRes && ((dwCount & 1) == 0) && (dwCount >= 6), "(fRes&&((dwCount&1)==0)&&(dwCount>=6))",
                nullptr, qelMsgAssertionFailed);
  fRes = 0;
  // Tested again because the second pass has rewritten dwCount, and the loop below reads two
  // values for every point. Eight values make four points.
  if (!(dwCount & 1) && dwCount >= 6) {
    std::vector<POINT> points(dwCount / 2);
    for (DWORD i = 0; i < dwCount / 2; ++i)
      points[i] = POINT{static_cast<LONG>(plValues[2 * i]), static_cast<LONG>(plValues[2 * i + 1])};
    fRes = lpRgn->CreatePolygonRgn(points.data(), static_cast<int>(points.size()), win::ALTERNATE);
  }
  // Reached whether or not the region was created, so the block is released on both paths.
  qelMemFree(plValues);
  return fRes;
}
