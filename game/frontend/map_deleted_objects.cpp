// The level objects taken for good in the current save slot: the map's list and the
// slot's D part (records of three little-endian 32-bit numbers, a zero record last).
#include <cstdint>
#include <string>

#include "frontend/map.h"
#include "frontend/save_slot_names.h"
#include "frontend/save_slot_parts.h"
#include "korvel_Diag.h"

namespace {

// Starts at the highest byte, so 01 02 00 00 gives 0x201, or 513. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended. The caller makes sure that four bytes follow at.
int ReadInt(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(b)]);
  return static_cast<int>(v);
}

// The unsigned copy makes the shifts well defined for negative numbers: -1 is written as four 0xff
// bytes and ReadInt turns them back into -1.
void PutInt(std::string& bytes, int value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
}

}  // namespace

// Without a slot, or when the part cannot be read, the list simply stays empty.
void CMap::ReadDeletedObjects() {
  m_arrayDeletedObjElements.fill({0, 0, 0});
  m_nDeletedObjCount = 0;
  if (m_strSlotPath.empty()) return;
  std::string bytes;
  if (!frontend::ReadWholeFile(frontend::SlotPartPath(m_strSlotPath, frontend::SlotPart::Deleted), bytes)) return;
  const std::size_t records = bytes.size() / frontend::kDeletedRecordSize;  // a cut record at the end is no record
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t at = r * frontend::kDeletedRecordSize;
    const DeletedObjElement e{ReadInt(bytes, at), ReadInt(bytes, at + 4), ReadInt(bytes, at + 8)};
    // A zero in either number ends the list, which is why RememberDeletedObject refuses a zero
    // level or object: once stored, it would hide all records after it.
    if (e.nLevel == 0 || e.nObject == 0) break;
    if (m_nDeletedObjCount >= kMaxDeletedObjects) {
      qelCHECK_TEXT(false, "m_arrayDeletedObjElements<1000",
                    "ERROR!!!!! max obiektów do całkowitego skasowania przekroczony!!!", qelMsgAssertionFailed);
      qelLOG('E', "the slot's taken-objects part holds more than %d records; the rest is not read", kMaxDeletedObjects);
      break;
    }
    m_arrayDeletedObjElements[static_cast<std::size_t>(m_nDeletedObjCount++)] = e;
  }
}

// Rewrites the whole part: two objects give three records. The caller makes sure a slot path is
// set.
bool CMap::WriteDeletedObjects() const {
  std::string bytes;
  for (int i = 0; i <= m_nDeletedObjCount; ++i) {  // the zero record after the last too
    const DeletedObjElement& e = m_arrayDeletedObjElements[static_cast<std::size_t>(i)];
    PutInt(bytes, e.nLevel);
    PutInt(bytes, e.nObject);
    PutInt(bytes, e.nValue);
  }
  return frontend::WritePartFile(frontend::SlotPartPath(m_strSlotPath, frontend::SlotPart::Deleted), bytes);
}

CMap::TakenObject CMap::AddDeletedObject(int level, int object, int value) {
  for (int i = 0; i < m_nDeletedObjCount; ++i) {
    const DeletedObjElement& e = m_arrayDeletedObjElements[static_cast<std::size_t>(i)];
    if (e.nLevel == 0 && e.nObject == 0) break;
    if (e.nLevel == level && e.nObject == object) return TakenObject::Known;
  }
  if (m_nDeletedObjCount < 0 || m_nDeletedObjCount >= kMaxDeletedObjects) return TakenObject::Full;
  m_arrayDeletedObjElements[static_cast<std::size_t>(m_nDeletedObjCount++)] = {level, object, value};
  // The array has one element more than the limit, so this closing record still fits after the
  // 1000th object.
  m_arrayDeletedObjElements[static_cast<std::size_t>(m_nDeletedObjCount)] = {0, 0, 0};
  return TakenObject::Added;
}

bool CMap::RememberDeletedObject(int level, int object, int value) {
  if (level == 0 || object == 0) return false;
  switch (AddDeletedObject(level, object, value)) {
    case TakenObject::Known:
      return true;
    case TakenObject::Full:
      qelLOG('E', "the list of taken objects is full (%d); object %d of level %d is not kept", kMaxDeletedObjects,
             object, level);
      return false;
    case TakenObject::Added:
      break;
  }
  // With no slot chosen the object is kept in memory only, and that counts as success.
  if (m_strSlotPath.empty()) return true;
  // If the write fails, the object still stays in the list and goes out with the next write.
  return WriteDeletedObjects();
}
