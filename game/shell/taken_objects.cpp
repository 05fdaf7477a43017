// Level objects taken for good: one record each in the map's list and in the current save
// slot's deleted-objects part, which grows by one 12-byte record before its closing zero
// record.
#include <cstdint>
#include <string>

#include "base/globals.h"
#include "frontend/map.h"
#include "frontend/save_slot_file.h"
#include "frontend/save_slot_names.h"
#include "frontend/save_slot_parts.h"
#include "korvel_Diag.h"
#include "korvel_File.h"
#include "shell/kezo_app.h"

namespace {

using Record = unsigned char[frontend::kDeletedRecordSize];

void Pack(const DeletedObjElement& e, Record& bytes) {
  const int values[3] = {e.nLevel, e.nObject, e.nValue};
  for (int v = 0; v < 3; ++v)
    for (int b = 0; b < 4; ++b)
      bytes[4 * v + b] = static_cast<unsigned char>((static_cast<std::uint32_t>(values[v]) >> (8 * b)) & 0xff);
}

// Writes the record over the part's closing zero record and a new zero record after it.
// A part whose last whole record is not the zero record gets both after it, so that no
// record is written over. False (logged) when the part cannot be written.
bool AppendToPart(const std::string& path, const DeletedObjElement& e) {
  try {
    qelCFile part;
    if (!part.Open(path.c_str(), CFile::modeReadWrite | CFile::typeBinary, nullptr, qelCFile::SEARCH_YES)) {
      qelLOG('E', "%s cannot be opened: the taken object %d of level %d is kept for this run only", path.c_str(),
             e.nObject, e.nLevel);
      return false;
    }
    const LONG size = static_cast<LONG>(frontend::kDeletedRecordSize);
    const LONG whole = static_cast<LONG>(part.GetLength()) / size * size;
    LONG at = whole;
    if (whole >= size) {
      Record last{};
      part.Seek(whole - size, CFile::begin);
      if (part.Read(last, sizeof last) == sizeof last) {
        bool zero = true;
        for (unsigned char c : last) zero = zero && c == 0;
        if (zero) at = whole - size;
      }
    }
    Record record{}, closing{};
    Pack(e, record);
    part.Seek(at, CFile::begin);
    part.Write(record, sizeof record);
    part.Write(closing, sizeof closing);
    part.Close();
    return true;
  } catch (CException* x) {
    qelLOG('E', "%s not written: %s", path.c_str(), frontend::TakeExceptionText(x).c_str());
  }
  return false;
}

}  // namespace

void CKezoApp::RememberDeletedObject(int n, int value) {
  if (!g_lpMap) return;
  CMap& map = *g_lpMap;
  switch (map.AddDeletedObject(g_nLevel, n, value)) {
    case CMap::TakenObject::Known:
      return;
    case CMap::TakenObject::Full:
      // The list keeps its closing zero record: the object is only taken for this visit.
      qelCHECK_TEXT(false, "m_nDeletedObjCount<1000", "ERROR!!!!! max obiektów do całkowitego skasowania przekroczony!!!",
                    qelMsgAssertionFailed);
      qelLOG('E', "the list of taken objects is full (%d): object %d of level %d is not recorded",
             CMap::kMaxDeletedObjects, n, g_nLevel);
      return;
    case CMap::TakenObject::Added:
      break;
  }
  const std::string path = frontend::SlotPartPath(map.m_strSlotPath, frontend::SlotPart::Deleted);
  if (map.m_strSlotPath.empty() || path == map.m_strSlotPath) {
    qelLOG('w', "no save slot is in use: the taken object %d of level %d is kept for this run only", n, g_nLevel);
    return;
  }
  AppendToPart(path, {g_nLevel, n, value});
}
