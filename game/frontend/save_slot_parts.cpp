/*
 * Makes the starting contents of the parts and moves whole parts between memory and disk. Writing
 * goes through RemoveFileIfThere first, because the new file is opened in CreateNew mode.
 */
#include "frontend/save_slot_parts.h"

#include "korvel_Diag.h"
#include "platform/class_file.h"
#include "platform/files.h"
#include "platform/plain_file.h"

namespace frontend {

std::string FreshPart(SlotPart part, std::uint32_t heroState) {
  switch (part) {
    case SlotPart::Base: {
      std::string bytes(kBaseHeaderSize, '\0');
      // The state 0x01020304 is stored as 01 02 03 04 in bytes 2 to 5; bytes 0 and 1 stay zero.
      for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<char>(heroState >> (24 - 8 * i));
      return bytes;
    }
    case SlotPart::Deleted: return std::string(kDeletedRecordSize, '\0');
    case SlotPart::State: return std::string(kStatePartSize, '\0');
  }
  return {};
}

bool RemoveFileIfThere(const std::string& path) {
  if (!plat::FileExists(plat::NativePath(path))) return true;
  try {
    CFile::Remove(path.c_str());
  } catch (CException* e) {
    e->Delete();
  }
  // The file's absence decides, not whether Remove threw.
  return !plat::FileExists(plat::NativePath(path));
}

bool WritePartFile(const std::string& path, const std::string& bytes) {
  if (!RemoveFileIfThere(path)) {
    qelLOG('E', "save slot part %s cannot be replaced: the old file cannot be removed", path.c_str());
    return false;
  }
  plat::PlainFile file;
  if (!file.Open(path, plat::PlainFile::Mode::CreateNew)) {
    qelLOG('E', "save slot part %s cannot be created", path.c_str());
    return false;
  }
  if (!bytes.empty() && !file.WriteAt(0, bytes.data(), bytes.size())) {
    qelLOG('E', "save slot part %s cannot be written (%u bytes)", path.c_str(), static_cast<unsigned>(bytes.size()));
    // Closed first so that the half-written part can be removed by name.
    file.Close();
    RemoveFileIfThere(path);
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  plat::PlainFile file;
  std::uint64_t size = 0;
  // Files above 1 GB are refused before any memory is taken for them. An empty file succeeds with
  // empty bytes.
  if (!file.Open(path, plat::PlainFile::Mode::Read) || !file.Size(size) || size > (1u << 30)) return false;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  return size == 0 || file.ReadAt(0, bytes.data(), bytes.size());
}

}  // namespace frontend
