/*
 * Packs the map's entrance table, the walker's position and two entry numbers into a byte string,
 * and unpacks such strings again. EncodeRecord and DecodeRecord must keep the same field order,
 * because the bytes carry no field names or lengths. An empty entrance slot takes one marker byte
 * and a filled one eight, so a record's size shows only by walking through it. Decoding goes
 * through Reader, which notes an overrun instead of stopping.
 */
#include "frontend/map_records.h"

#include "frontend/map.h"

namespace frontend {

namespace {

// Keeps the low 16 bits: 300 is stored as 1, 44 and reads back as 1 * 256 + 44.
void PutWord(std::string& out, int value) {
  out.push_back(static_cast<char>((value >> 8) & 0xff));
  out.push_back(static_cast<char>(value & 0xff));
}

// Reads bytes in order and says when it ran past the end.
class Reader {
 public:
  Reader(const std::string& bytes, std::size_t at) : m_bytes(bytes), m_at(at) {}
  int Byte() {
    if (m_at >= m_bytes.size()) {
      m_short = true;
      return 0;
    }
    return static_cast<unsigned char>(m_bytes[m_at++]);
  }
  int Word() {
    // The high byte is read in its own statement because C++ leaves the order of the operands of +
    // open.
    const int high = Byte();
    return high * 256 + Byte();
  }
  bool Short() const { return m_short; }
  std::size_t At() const { return m_at; }

 private:
  const std::string& m_bytes;
  std::size_t m_at;
  bool m_short = false;
};

void ReadEntrances(Reader& in, MapRecord& record) {
  for (EntranceItem& item : record.entrances) {
    const int first = in.Byte();
    if (first == kNoEntranceItem) {
      item = EntranceItem{};
      continue;
    }
    item.present = true;
    item.visible = first;
    item.levelObject = in.Word();
    item.x = in.Word();
    item.y = in.Word();
    item.secondFlag = in.Byte();
  }
}

}  // namespace

std::string EncodeRecord(unsigned char kind, int previous, int last, const CMap& map, int walkerX, int walkerY,
                         int boss) {
  std::string out;
  out.push_back(static_cast<char>(kind));
  out.push_back(static_cast<char>(previous & 0xff));
  out.push_back(static_cast<char>(last & 0xff));
  for (int i = 0; i < kRecordEntrances; ++i) {
    const CLevelEntrance* e = map.Entrance(i);
    if (!e) {
      out.push_back(static_cast<char>(kNoEntranceItem));
      continue;
    }
    out.push_back(static_cast<char>(e->fVisible & 0xff));
    PutWord(out, e->nLevelObject);
    PutWord(out, static_cast<int>(e->x));
    PutWord(out, static_cast<int>(e->y));
    out.push_back(static_cast<char>(e->fSecondFlag & 0xff));
  }
  PutWord(out, walkerX);
  PutWord(out, walkerY);
  if (kind == kLevelRecord) out.push_back(static_cast<char>(boss & 0xff));
  return out;
}

RecordRead DecodeRecord(const std::string& bytes, std::size_t& at, MapRecord& record) {
  if (at >= bytes.size()) return RecordRead::Short;
  const auto kind = static_cast<unsigned char>(bytes[at]);
  if (kind != kLevelRecord && kind != kMainMapRecord) {
    ++at;
    return RecordRead::Unknown;
  }
  Reader in(bytes, at + 1);
  MapRecord r;
  r.kind = kind;
  r.previous = in.Byte();
  r.last = in.Byte();
  ReadEntrances(in, r);
  r.walkerX = in.Word();
  r.walkerY = in.Word();
  if (kind == kLevelRecord) r.boss = in.Byte();
  // Checked before record and at are written, so a cut record leaves both untouched; a caller that
  // loops must stop on it.
  if (in.Short()) return RecordRead::Short;
  record = r;
  at = in.At();
  return RecordRead::Ok;
}

}  // namespace frontend
