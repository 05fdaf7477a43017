/*
 * Derives the names of slots and parts from the slot number and a part letter, and finds the slot
 * number again from a base path.
 */
#include "frontend/save_slot_names.h"

namespace frontend {

namespace {
constexpr char kBaseStem[] = "~DF1212";
constexpr char kTail[] = ".TMP_";
}  // namespace

std::string SlotPartName(int slot, SlotPart part) {
  std::string name = kBaseStem + std::to_string(slot);
  if (part == SlotPart::Deleted) name += 'D';
  if (part == SlotPart::State) name += 'S';
  return name + kTail;
}

std::string SlotFilePath(const std::string& folder, int slot) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + "game" + std::to_string(slot) + ".sav";
}

std::string SlotPartPath(const std::string& basePath, SlotPart part) {
  if (part == SlotPart::Base) return basePath;
  // The last ".TMP_" is taken, so a folder of that name earlier in the path is left alone.
  const std::size_t at = basePath.rfind(kTail);
  if (at == std::string::npos) return basePath;
  std::string path = basePath;
  path.insert(at, 1, part == SlotPart::Deleted ? 'D' : 'S');
  return path;
}

// Only the end of the path is compared, so the folder does not matter: a path ending in
// "~DF12122.TMP_" gives 2, but "~DF12122D.TMP_" gives 0.
int SlotOfBasePath(const std::string& basePath) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string name = SlotPartName(slot, SlotPart::Base);
    if (basePath.size() >= name.size() && basePath.compare(basePath.size() - name.size(), name.size(), name) == 0)
      return slot;
  }
  return 0;
}

}  // namespace frontend
