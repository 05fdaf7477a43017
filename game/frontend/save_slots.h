// The three save slots as the menu object keeps them: while the program runs every
// part of every slot is a working file in the private temporary folder, which play
// reads and appends to; the slot files in the save folder are rebuilt from them by
// SavePack.
//
// The menu object owns one SaveSlots: it constructs it with the save folder (the
// registry's "SaveGamePath") and the hero's state word, calls SavePack (1) after the
// map saves progress, ScanSlots before its slot screens, StartNewGame when a new
// game begins in a slot, and Close when it is destroyed.
#pragma once
#include <cstdint>
#include <string>

#include "frontend/save_slot_file.h"
#include "frontend/save_slot_names.h"

namespace frontend {

class SaveSlots {
 public:
  // Scans the working files there are, writes fresh parts for all three slots and
  // extracts each slot file that exists over them. workFolder: where the working
  // files live; empty means the system's private temporary folder.
  SaveSlots(std::string saveFolder, std::uint32_t heroState, std::string workFolder = "");
  // Close, when it has not run.
  ~SaveSlots();
  SaveSlots(const SaveSlots&) = delete;
  SaveSlots& operator=(const SaveSlots&) = delete;

  // Used flags and progress bytes: a slot is used when its working base part is
  // larger than minimumSize bytes; its progress is then the part's first byte.
  void ScanSlots(int minimumSize);
  // Fresh parts for the slot whose working base part is at basePath. False when a
  // part cannot be written (logged).
  bool ResetSlot(const std::string& basePath, std::uint32_t heroState);
  // A new game in the slot of basePath: a slot file that could not be read is first
  // kept as "<slot file>.bak", and may be replaced from then on; then ResetSlot.
  // False when the parts cannot be written, or the unreadable file cannot be kept
  // (the slot is then still never overwritten).
  bool StartNewGame(const std::string& basePath, std::uint32_t heroState);
  // Rebuilds the slot files from the working parts, slot 1 first, each one safely
  // (see BuildSlotFile); a slot whose file could not be read is left alone. With
  // remount the slot files are mounted again afterwards. True when every slot that
  // was to be written was written. Never throws.
  bool SavePack(int remount) noexcept;
  // The last pack, then the working files are deleted: only when the pack
  // succeeded, else they are kept and their place logged. Never throws.
  bool Close() noexcept;
  // What the last failed pack could not write: the first slot file, or the save folder.
  const std::string& NotSaved() const { return m_strNotSaved; }

  // Per slot 1 to 3.
  int IsUsed(int slot) const { return m_afSlotUsed[slot - 1]; }
  int Progress(int slot) const { return m_anSlotProgress[slot - 1]; }
  // The slot file exists but could not be read, and is not written over.
  bool IsUnreadable(int slot) const { return m_aState[slot - 1] == SlotFileState::Unreadable; }
  std::string WorkingBasePath(int slot) const;
  std::string SlotPath(int slot) const { return SlotFilePath(m_strSaveFolder, slot); }

 private:
  bool KeepUnreadableFile(int slot);

  std::string m_strSaveFolder;
  std::string m_strWorkFolder;  // with a trailing separator
  int m_afSlotUsed[kSlotCount] = {};
  int m_anSlotProgress[kSlotCount] = {};
  SlotFileState m_aState[kSlotCount] = {SlotFileState::Missing, SlotFileState::Missing, SlotFileState::Missing};
  bool m_fClosed = false;
  std::string m_strNotSaved;
};

}  // namespace frontend
