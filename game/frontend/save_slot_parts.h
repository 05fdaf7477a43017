// The working parts of a save slot as files: their fresh contents, and writing and
// reading a whole part with every step checked.
#pragma once
#include <cstdint>
#include <string>

#include "frontend/save_slot_names.h"

namespace frontend {

// Base part: progress byte, first-time count, the hero's persistent state word
// (most significant byte first), then the map records.
constexpr std::size_t kBaseHeaderSize = 6;
// S part: a pair of bytes (best found, total) for each of the map's 100 entries.
constexpr std::size_t kSecretsEntries = 100;
constexpr std::size_t kStatePartSize = 2 * kSecretsEntries;
// D part: records of 12 bytes; a record of zeros ends the list.
constexpr std::size_t kDeletedRecordSize = 12;

// The contents of a part for a slot that holds no game yet; the base part carries
// the hero's state word as the hero holds it now.
std::string FreshPart(SlotPart part, std::uint32_t heroState);

// Writes a part as a new file: whatever has the name is removed first, and the
// file is created exclusively, so nothing that appeared at that name in between is
// written through. False, with a log line, when any step fails.
bool WritePartFile(const std::string& path, const std::string& bytes);

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Removes a file; true when it is gone afterwards (also when it was never there).
bool RemoveFileIfThere(const std::string& path);

}  // namespace frontend
