// The map records of a save slot's base part: what the map appends after a level or a
// return to the main map, and the checked reading of them when a slot is loaded. Numbers
// of two bytes are stored most significant byte first.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CMap;

namespace frontend {

constexpr unsigned char kLevelRecord = 0x7E;
constexpr unsigned char kMainMapRecord = 0x7D;
constexpr unsigned char kNoEntranceItem = 0x7F;
constexpr int kSaveMaximum = 120;  // entry numbers a record can hold
constexpr int kRecordEntrances = 100;

// One entrance item as stored: absent (the table slot holds no entrance) or its values.
struct EntranceItem {
  bool present = false;
  int visible = 0;
  int levelObject = 0;  // 0 .. 65535 as read; the none value -100 comes back as 65436
  int x = 0, y = 0;
  int secondFlag = 0;
};

struct MapRecord {
  unsigned char kind = 0;
  int previous = 0;
  int last = 0;
  std::array<EntranceItem, kRecordEntrances> entrances{};
  int walkerX = 0, walkerY = 0;
  int boss = 0;  // level records only
};

// The bytes of a record for the map's entrance table as it is now.
std::string EncodeRecord(unsigned char kind, int previous, int last, const CMap& map, int walkerX, int walkerY,
                         int boss);

// Reads the record whose kind byte is at bytes[at] into record. Ok: read whole, at moves
// past it. Short: the bytes end inside it (nothing is taken). Unknown: the kind byte is
// no record's (at moves past that byte alone).
enum class RecordRead { Ok, Short, Unknown };
RecordRead DecodeRecord(const std::string& bytes, std::size_t& at, MapRecord& record);

}  // namespace frontend
