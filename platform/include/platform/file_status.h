// What a disk entry looks like in Windows terms (attribute bits and FILETIMEs),
// and the few changes the volume code makes to entries: attributes and removal.
#pragma once
#include "platform/api.h"
#include "platform/files.h"
#include <cstdint>
#include <string>

#include "platform/filetime.h"

namespace plat PLATFORM_API {

struct FileStatus {
  bool folder = false;
  std::uint64_t size = 0;  // 0 for folders
  FILETIME lastWrite{0, 0};
  FILETIME lastAccess{0, 0};
  FILETIME created{0, 0};  // no birth time here: the last write time
  // Windows attribute bits: 0x10 folder, 0x20 archive (every file), 0x01 read-only
  // when the owner may not write.
  DWORD attributes = 0;
};

// Names go through NativePath (backslashes, case-blind lookup). False when nothing
// answers to the name; links are followed.
bool GetFileStatus(const std::string& name, FileStatus& status);

// Applies the read-only bit (0x01) to the entry's write permissions: set, nobody may
// write; clear, the owner may. The other bits have nothing to map to and are ignored.
bool SetFileAttributeBits(const std::string& name, DWORD attributes);

// Removes a file (not a folder).
bool RemoveFile(const std::string& name);

// FullPath (the absolute form of a name) lives in files.h.

}  // namespace plat
