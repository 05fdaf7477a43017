// Folders and file helpers of the platform layer.
#pragma once
#include "platform/api.h"
#include <cstdint>
#include <string>
#include <vector>

#include "platform/find_data.h"

namespace plat PLATFORM_API {

// The private per-user temporary folder (mode 0700), with a trailing '/'.
// Under $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp; $ZEMBRA_TEMP names it outright
// (tests use that). Created on first use; never a fixed name in a shared folder.
std::string TempFolder();

// $XDG_CONFIG_HOME/zembra/ (~/.config/zembra/ when unset), with a trailing '/';
// created unless create is false (for callers that only look for existing files).
std::string ConfigFolder(bool create = true);

// $XDG_DATA_HOME/zembra/ (~/.local/share/zembra/ when unset), with a trailing '/'; not created.
std::string DataFolder();

// The user's home folder, with a trailing '/'.
std::string HomeFolder();

// Writes the whole file through a temporary file in the same folder and a rename,
// so that a reader sees the old or the new content, never a part.
bool WriteFileAtomically(const std::string& path, const std::string& content);

// Moves a file to a new name in the same file system, replacing what has that name, in
// one step: a reader sees the old file or the new one, never neither. The folder's
// entry is then written to the disk. False (nothing moved) on failure.
bool ReplaceFile(const std::string& from, const std::string& to);

// Creates a folder and its parents (mode 0700 for new ones); true when it exists afterwards.
bool MakeFolders(const std::string& path);

// Name translation: backslashes become '/'. When the result does not exist as written,
// each part of it is looked up without regard to case; the first match on disk wins.
// A name with no match is returned translated but otherwise unchanged.
std::string NativePath(const std::string& name);

bool FileExists(const std::string& path);     // a regular file
bool FolderExists(const std::string& path);   // a folder

// The process's current folder (no trailing '/' except for the root); "" when unknown.
std::string CurrentFolder();
// Changes the process's current folder; true on success.
bool ChangeFolder(const std::string& path);
// Creates one folder whose parent exists (permissions from the umask); true when created.
bool MakeFolder(const std::string& path);

// Bytes that this user may still write on the file system holding the path; false when unknown.
bool FreeDiskBytes(const std::string& path, std::uint64_t& bytes);

// True when an entry (file, folder or link) answers to the name, translated as by
// NativePath. '*' and '?' in its last part match as in a folder search: without
// regard to case, "*.*" matching every name.
bool PathMatchExists(const std::string& name);

// The absolute form of a name: translated as by NativePath (the folder of a name
// that does not exist yet is still looked up without regard to case), joined to the
// current folder when relative, with "." parts dropped and ".." parts taking one
// part off.
std::string FullPath(const std::string& name);

// The entry that answers to the name (translated as by NativePath): its
// attributes, times, size and its own name as stored on disk. A link is described
// by what it points to (by itself when that is missing). False when nothing answers.
//   attributes: DIRECTORY for a folder; READONLY when the owner may not write;
//   HIDDEN for a name that begins with '.'; REPARSE_POINT for a symbolic link;
//   NORMAL when none of these applies.
//   times: last write and access as the system keeps them; creation is the birth
//   time where the file system records one, else the last write time.
bool FindDataOf(const std::string& name, WIN32_FIND_DATA& data);

// Every entry of the folder (translated as by NativePath) except "." and "..",
// described as by FindDataOf, sorted by name without regard to case (then byte by
// byte), so that walks over folders come out the same on every run. False when
// the folder cannot be read; entries is then empty.
bool ListFolder(const std::string& folder, std::vector<WIN32_FIND_DATA>& entries);

}  // namespace plat
