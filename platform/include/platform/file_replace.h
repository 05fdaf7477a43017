// Replacing a file whole: the new content is built in a temporary file beside the
// file and renamed over it only when complete, so that a reader (or a kill at any
// moment) sees the old content or the new, never a part of either.
#pragma once
#include "platform/api.h"
#include <string>

namespace plat PLATFORM_API {

// One replacement under construction. The file replaced is the one a symbolic link
// names (the link stays a link); a new file gets newMode (less the umask), an existing
// one keeps its mode.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file, first removing those that writers which have since
  // died left beside the same file. False (errno set) when it cannot be created.
  bool Begin(const std::string& path, unsigned newMode = 0600);
  // The temporary file's name, to be written by any means, and its open descriptor.
  const std::string& TempPath() const { return m_temp; }
  int Descriptor() const { return m_fd; }
  // The file that is replaced (a link's target).
  const std::string& Target() const { return m_target; }
  // Writes the whole text at the temporary file's current position.
  bool Write(const std::string& content);
  // Flushes the temporary file to disk, renames it over the file and flushes the
  // folder, so that the rename itself survives a power cut. False leaves the old file
  // untouched and the temporary one removed.
  bool Commit();
  // Removes the temporary file; nothing happens to the old one.
  void Abandon();

 private:
  std::string m_target;
  std::string m_temp;
  int m_fd = -1;
};

// The name of the temporary files of a replacement of the file (after its link is
// followed) begins with this: the file's own name and ".tmp-". Exposed for tests.
std::string ReplacementPrefix(const std::string& path);

}  // namespace plat
