/*
 * Turns a slot file into three working files and back. Extracting mounts the volume, reads all
 * three items into memory, checks them and only then writes the working files. Building goes the
 * other way through a temporary volume, which is read back before it takes the slot's name. Both
 * directions walk kSlotParts in the same order and carry the first failure's reason in one error
 * string, which ends up in a single log line. Exceptions from the engine are turned into that text
 * as well.
 */
#include "frontend/save_slot_file.h"

#include <cstdint>
#include <cstdio>

#include "frontend/save_slot_parts.h"
#include "korvel_Exception.h"
#include "korvel_File.h"
#include "korvel_VolFile.h"
#include "korvel_VolMaker.h"
#include "platform/files.h"
#include "platform/plain_file.h"

namespace frontend {

namespace {

constexpr UINT kCopyChunk = 8096;
// No part of a real slot comes near this; a larger item is damage.
constexpr std::size_t kLargestPart = 16u << 20;

// The whole item of that alias in the mounted volumes (never a disk file).
bool ReadItem(const std::string& alias, std::string& bytes, std::string& error) {
  // A read of 0 bytes ends the item. The size limit is tested after each chunk, so a damaged item
  // stops at most one chunk beyond 16 MB instead of filling the memory. An exception ends in false
  // with its text as the reason.
  bytes.clear();
  try {
    qelCVolFile item;
    if (!item.Open(alias.c_str(), CFile::typeBinary | qelCVolFile::openExact)) {
      error = "no item " + alias;
      return false;
    }
    char buffer[kCopyChunk];
    for (;;) {
      const UINT got = item.Read(buffer, kCopyChunk);
      if (got == 0) break;
      bytes.append(buffer, got);
      if (bytes.size() > kLargestPart) {
        error = "item " + alias + " is too large";
        return false;
      }
    }
    item.Close();
    return true;
  } catch (CException* e) {
    error = "item " + alias + ": " + TakeExceptionText(e);
  }
  return false;
}

// What the parts must look like for the later readers to read them whole.
bool PartsLookSound(const std::string parts[3], std::string& error) {
  // Only the base and S parts have a size to check. The D part is a list of varying length, so any
  // length of it passes here.
  if (parts[0].size() < kBaseHeaderSize) {
    error = "the base part is shorter than its header";
    return false;
  }
  if (parts[2].size() != kStatePartSize) {
    error = "the S part is not " + std::to_string(kStatePartSize) + " bytes";
    return false;
  }
  return true;
}

// Each step of a build: true to go on, else the reason is kept.
bool Step(bool ok, std::string& error, const std::string& what) {
  // The first reason wins: a later failure does not replace an error that is already set. The text
  // for what is built by the caller even when the step succeeds.
  if (!ok && error.empty()) error = what;
  return ok;
}

// Packs the three working parts into a new volume at the path; the part sizes are
// returned for the check.
bool WriteVolume(const std::string& path, int slot, const std::string& workBasePath,
                 std::uint64_t sizes[3], std::string& error) {
  // The sizes are stored in the order of kSlotParts, and CheckVolume compares them in that same
  // order. A missing working part ends the build, so a volume with fewer than three items is not
  // passed on.
  qelCVolMaker maker;
  maker.Open(path.c_str(), qelVolModeWrite, qelVolPackDefault);
  if (!Step(maker.IsOpen(), error, "the volume cannot be created")) return false;
  int i = 0;
  for (SlotPart part : kSlotParts) {
    const std::string source = SlotPartPath(workBasePath, part);
    qelCFile file;
    if (!Step(file.Open(source.c_str(), CFile::modeRead | CFile::typeBinary, nullptr, qelCFile::SEARCH_NO) != 0,
              error, "the working part " + source + " cannot be opened"))
      return false;
    sizes[i++] = file.GetLength();
    maker.Pack(SlotPartName(slot, part).c_str(), &file, nullptr, 0, nullptr, qelVolPackPreserve);
    file.Close();
  }
  // Closed before returning, because the caller's next step opens the same path for reading.
  maker.Close();
  return true;
}

// Reads every item of the new volume back whole and compares its size.
bool CheckVolume(const std::string& path, int slot, const std::uint64_t sizes[3], std::string& error) {
  // The items are unpacked into a sink that counts bytes, so nothing is written to disk here.
  // Sizes are compared, not contents.
  qelCVolMaker reader;
  reader.Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
  if (!Step(reader.IsOpen(), error, "the new volume cannot be read back")) return false;
  int i = 0;
  for (SlotPart part : kSlotParts) {
    qelCVolCountingMedium sink;
    reader.GetVolume()->FileUnpack(SlotPartName(slot, part).c_str(), &sink);
    if (!Step(sink.m_dwSize == sizes[i++], error, "an item of the new volume does not match its part")) return false;
  }
  reader.Close();
  return true;
}

// Runs before the rename, so when it fails the slot's name still belongs to the old file.
bool FlushToDisk(const std::string& path) {
  plat::PlainFile file;
  return file.Open(path, plat::PlainFile::Mode::Read) && file.Flush();
}

}  // namespace

// Copies the message out first, as the exception may be gone after Ignore or Delete; callers must
// not touch e again. A null pointer gives a fixed text.
std::string TakeExceptionText(CException* e) {
  char text[512] = "";
  if (!e) return "unknown failure";
  if (!e->GetErrorMessage(text, sizeof text)) std::snprintf(text, sizeof text, "unknown failure");
  // The engine's own exceptions are let go of with Ignore, the others with Delete. The cast has to
  // come first, since both kinds arrive as CException.
  if (auto* engine = dynamic_cast<qelCException*>(e))
    engine->Ignore();
  else
    e->Delete();
  // Line breaks become spaces, so the text fits into one log line.
  for (char* c = text; *c; ++c)
    if (*c == '\n' || *c == '\r') *c = ' ';
  return text;
}

std::string SlotBuildPath(const std::string& slotPath) { return slotPath + ".new"; }

// A missing file is an ordinary empty slot and is not logged. A mount that returns 0 and one that
// throws are treated alike, as unreadable.
SlotFileState ExtractSlotFile(const std::string& slotPath, int slot, const std::string& workBasePath) {
  if (!plat::FileExists(plat::NativePath(slotPath))) return SlotFileState::Missing;
  std::string error;
  int mounted = 0;
  try {
    mounted = qelCVolFile::Mount(slotPath.c_str());
  } catch (CException* e) {
    error = TakeExceptionText(e);
  }
  if (!mounted) {
    qelLOG('E', "save slot %s cannot be read (not a save slot%s%s); it is kept as it is", slotPath.c_str(),
           error.empty() ? "" : ": ", error.c_str());
    return SlotFileState::Unreadable;
  }
  std::string parts[3];
  bool ok = true;
  // All three items are in memory before the first working file is replaced, so a bad item changes
  // none of them. A write that fails later can leave earlier parts replaced, which is why
  // SaveSlots resets the slot after Unreadable.
  for (int i = 0; ok && i < 3; ++i) ok = ReadItem(SlotPartName(slot, kSlotParts[i]), parts[i], error);
  ok = ok && PartsLookSound(parts, error);
  for (int i = 0; ok && i < 3; ++i) {
    const std::string path = SlotPartPath(workBasePath, kSlotParts[i]);
    ok = Step(WritePartFile(path, parts[i]), error, "the working part " + path + " cannot be written");
  }
  if (!ok) {
    // An unreadable slot must not stay mounted, or its items could still be found under their
    // aliases.
    qelCVolFile::Dismount(slotPath.c_str());
    qelLOG('E', "save slot %s cannot be read (%s); it is kept as it is", slotPath.c_str(), error.c_str());
    return SlotFileState::Unreadable;
  }
  return SlotFileState::Extracted;
}

bool BuildSlotFile(const std::string& slotPath, int slot, const std::string& workBasePath) {
  const std::string temp = SlotBuildPath(slotPath);
  std::string error;
  try {
    std::uint64_t sizes[3] = {};
    // The steps are joined with &&, so the first failure skips the rest. The rename comes last:
    // until then the old slot file has not been touched.
    bool ok = Step(RemoveFileIfThere(temp), error, "an old " + temp + " cannot be removed") &&
              WriteVolume(temp, slot, workBasePath, sizes, error) && CheckVolume(temp, slot, sizes, error) &&
              Step(FlushToDisk(temp), error, "the new volume cannot be written to the disk") &&
              Step(plat::ReplaceFile(temp, slotPath), error, "the new volume cannot take the slot's name");
    if (ok) return true;
  } catch (CException* e) {
    error = TakeExceptionText(e);
  }
  // Reached after a failed step or an exception, at any stage, so the temporary volume may or may
  // not exist.
  RemoveFileIfThere(temp);
  qelLOG('E', "save slot %s not saved (%s); the previous file is kept", slotPath.c_str(), error.c_str());
  return false;
}

}  // namespace frontend
