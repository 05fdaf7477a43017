// One save slot file: a data volume of the slot's three parts, built from the
// working files and extracted back into them.
#pragma once
#include <string>

class CException;

namespace frontend {

// What extracting a slot file found.
enum class SlotFileState {
  Missing,     // no file: the slot holds no saved game
  Extracted,   // all three parts copied into the working files
  Unreadable,  // a file that is no slot (not a volume, a part missing, damaged, too short)
};

// Mounts the slot file and copies its three items into the working files of that
// slot (paths from workBasePath). The working files are changed only when all three
// items were read whole; otherwise they stay as they were. The file stays mounted
// only when it was extracted. Never throws.
SlotFileState ExtractSlotFile(const std::string& slotPath, int slot, const std::string& workBasePath);

// Rebuilds the slot file from the slot's working files without ever leaving it
// half-written: the volume is built beside it under a temporary name, read back and
// checked, written to the disk, and only then renamed over the old file. On any
// failure the old file stays as it was, the temporary file is removed and the
// cause is logged; false. Never throws.
bool BuildSlotFile(const std::string& slotPath, int slot, const std::string& workBasePath);

// The temporary name a slot file is built under.
std::string SlotBuildPath(const std::string& slotPath);

// The text of an exception caught from the engine or the file class, which is then
// let go of as its kind requires.
std::string TakeExceptionText(CException* e);

}  // namespace frontend
