// Where the three save slots and their nine working parts live, and how the
// names of one slot's parts follow from each other.
//
// A slot file is a data volume of three items (base, D and S part); each item's
// alias is also the name of its working file in the private temporary folder, so
// that packing and extracting are name-for-name copies.
#pragma once
#include <string>

namespace frontend {

constexpr int kSlotCount = 3;

enum class SlotPart { Base, Deleted, State };
constexpr SlotPart kSlotParts[] = {SlotPart::Base, SlotPart::Deleted, SlotPart::State};

// The item alias and working-file name of a part of slot 1, 2 or 3
// ("~DF12121.TMP_", "~DF12121D.TMP_", "~DF12121S.TMP_").
std::string SlotPartName(int slot, SlotPart part);

// "<folder>/game1.sav" ... for slot 1, 2 or 3; a folder given with a trailing
// separator gets no second one.
std::string SlotFilePath(const std::string& folder, int slot);

// The D or S part's path from the base part's path: its ".TMP_" becomes "D.TMP_" or
// "S.TMP_"; the base part's own path for SlotPart::Base. A path without ".TMP_"
// comes back unchanged, so the caller never writes over another file by accident.
std::string SlotPartPath(const std::string& basePath, SlotPart part);

// The slot (1 to 3) whose working base part the path names, or 0.
int SlotOfBasePath(const std::string& basePath);

}  // namespace frontend
