/*
 * Keeps the three slots as working files while the game runs and packs them into slot files on
 * request and at the end. The constructor resets and then extracts each slot, and m_aState
 * remembers the outcome. That state steers the rest: an unreadable slot is not packed until
 * StartNewGame has put a copy of its file aside. Used flags and progress come from the last
 * ScanSlots, so they do not follow later changes of the working files by themselves.
 */
#include "frontend/save_slots.h"

#include <utility>

#include "frontend/save_slot_parts.h"
#include "korvel_Diag.h"
#include "korvel_VolFile.h"
#include "platform/class_file.h"
#include "platform/files.h"
#include "platform/plain_file.h"

namespace frontend {

SaveSlots::SaveSlots(std::string saveFolder, std::uint32_t heroState, std::string workFolder)
    : m_strSaveFolder(std::move(saveFolder)), m_strWorkFolder(std::move(workFolder)) {
  if (m_strWorkFolder.empty()) m_strWorkFolder = plat::TempFolder();
  if (m_strWorkFolder.back() != '/') m_strWorkFolder += '/';
  ScanSlots(0);
  // Done before extracting, so a slot without a file has fresh parts and not leftovers in the work
  // folder.
  for (int slot = 1; slot <= kSlotCount; ++slot) ResetSlot(WorkingBasePath(slot), heroState);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    m_aState[slot - 1] = ExtractSlotFile(SlotPath(slot), slot, WorkingBasePath(slot));
    // A failed extraction may have written some parts: the slot starts fresh.
    if (m_aState[slot - 1] == SlotFileState::Unreadable) ResetSlot(WorkingBasePath(slot), heroState);
  }
}

SaveSlots::~SaveSlots() {
  if (!m_fClosed) Close();
}

std::string SaveSlots::WorkingBasePath(int slot) const {
  return m_strWorkFolder + SlotPartName(slot, SlotPart::Base);
}

// A slot is used when its base part is larger than the minimum. A fresh base part has 6 bytes, so
// it counts as used with a minimum of 0 but not with 6. A negative minimum acts as 0, so a used
// slot has at least the one byte that is read as progress.
void SaveSlots::ScanSlots(int minimumSize) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    plat::PlainFile file;
    std::uint64_t size = 0;
    unsigned char first = 0;
    const bool used = file.Open(WorkingBasePath(slot), plat::PlainFile::Mode::Read) && file.Size(size) &&
                      size > static_cast<std::uint64_t>(minimumSize < 0 ? 0 : minimumSize);
    if (used && !file.ReadAt(0, &first, 1)) first = 0;
    m_afSlotUsed[slot - 1] = used ? 1 : 0;
    m_anSlotProgress[slot - 1] = used ? first : 0;
  }
}

bool SaveSlots::ResetSlot(const std::string& basePath, std::uint32_t heroState) {
  bool ok = true;
  // The write stands before "&& ok", so the remaining parts are still written after one has
  // failed.
  for (SlotPart part : {SlotPart::Base, SlotPart::State, SlotPart::Deleted})
    ok = WritePartFile(SlotPartPath(basePath, part), FreshPart(part, heroState)) && ok;
  return ok;
}

// The state changes to Missing only after the copy exists, and that change is what lets SavePack
// write over the original.
bool SaveSlots::KeepUnreadableFile(int slot) {
  const std::string path = SlotPath(slot);
  const std::string kept = path + ".bak";
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || !plat::WriteFileAtomically(plat::NativePath(kept), bytes)) {
    qelLOG('E', "save slot %s could not be read and cannot be kept as %s; it is not written over", path.c_str(),
           kept.c_str());
    return false;
  }
  qelLOG('W', "save slot %s could not be read; kept as %s, a new game replaces it", path.c_str(), kept.c_str());
  m_aState[slot - 1] = SlotFileState::Missing;
  return true;
}

// The parts are reset even when the damaged file could not be copied. The result is then false and
// the slot stays unreadable, so SavePack leaves its file alone. A path that names no slot is only
// reset.
bool SaveSlots::StartNewGame(const std::string& basePath, std::uint32_t heroState) {
  const int slot = SlotOfBasePath(basePath);
  bool kept = true;
  if (slot && IsUnreadable(slot)) kept = KeepUnreadableFile(slot);
  return ResetSlot(basePath, heroState) && kept;
}

bool SaveSlots::SavePack(int remount) noexcept {
  bool ok = true;
  try {
    // All slots are dismounted first, since BuildSlotFile replaces files that may be mounted.
    for (int slot = 1; slot <= kSlotCount; ++slot) qelCVolFile::Dismount(SlotPath(slot).c_str());
    if (!plat::MakeFolders(plat::NativePath(m_strSaveFolder))) {
      qelLOG('E', "save folder %s cannot be made; the games are not saved", m_strSaveFolder.c_str());
      m_strNotSaved = m_strSaveFolder;
      return false;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (IsUnreadable(slot)) {
        qelLOG('W', "save slot %s is not written: it could not be read and no new game was started in it",
               SlotPath(slot).c_str());
        continue;
      }
      if (BuildSlotFile(SlotPath(slot), slot, WorkingBasePath(slot))) {
        // A slot that was Missing now has a file, and this state includes it in the remount below.
        m_aState[slot - 1] = SlotFileState::Extracted;
      } else {
        // Only the first failed slot of this pack is named; the loop still tries the others.
        if (ok) m_strNotSaved = SlotPath(slot);
        ok = false;
      }
    }
    if (remount) {
      for (int slot = 1; slot <= kSlotCount; ++slot)
        if (m_aState[slot - 1] == SlotFileState::Extracted) qelCVolFile::Mount(SlotPath(slot).c_str());
    }
  } catch (CException* e) {
    qelLOG('E', "save slots not saved: %s", TakeExceptionText(e).c_str());
    ok = false;
    m_strNotSaved = m_strSaveFolder;
  } catch (...) {
    qelLOG('E', "save slots not saved: unexpected failure");
    ok = false;
    m_strNotSaved = m_strSaveFolder;
  }
  return ok;
}

bool SaveSlots::Close() noexcept {
  // Set before packing, so the destructor does not pack a second time, even after a failure.
  m_fClosed = true;
  if (!SavePack(0)) {
    qelLOG('E', "save slots: the working parts are kept in %s, as the last pack failed", m_strWorkFolder.c_str());
    return false;
  }
  // Reached only after a pack without failures, as the working parts may otherwise be the only
  // copy of the latest progress.
  for (int slot = 1; slot <= kSlotCount; ++slot)
    for (SlotPart part : kSlotParts) RemoveFileIfThere(SlotPartPath(WorkingBasePath(slot), part));
  return true;
}

}  // namespace frontend
