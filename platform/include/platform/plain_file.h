// A disk file read and written at explicit positions, so that several users of
// one file never depend on a shared file position.
#pragma once
#include "platform/api.h"
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_status.h"
#include "platform/filetime.h"

namespace plat PLATFORM_API {

class PlainFile {
 public:
  enum class Mode {
    Read,    // an existing file, read only
    Create,  // created or truncated, read and write
    Update,  // an existing file, read and write
    CreateNew,  // a new file, read and write; fails when anything has the name already
  };

  PlainFile() = default;
  ~PlainFile() { Close(); }
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  // Names go through NativePath (backslashes, case-blind lookup). False on failure.
  bool Open(const std::string& name, Mode mode);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // Opens this object on the same file as another open one (a duplicate descriptor:
  // same access, its own lifetime). False when the other is closed or on failure.
  bool Duplicate(const PlainFile& other);

  // Size, times and attribute bits of the open file.
  bool Status(FileStatus& status) const;

  bool Size(std::uint64_t& size) const;
  // Exactly size bytes or false; a read past the end is a failure.
  bool ReadAt(std::uint64_t position, void* buffer, std::size_t size) const;
  bool WriteAt(std::uint64_t position, const void* buffer, std::size_t size);
  bool Resize(std::uint64_t size);
  // Writes what the system holds for the file to the disk.
  bool Flush();
  bool SetLastWriteTime(const FILETIME& time);

 private:
  int m_fd = -1;
};

}  // namespace plat
