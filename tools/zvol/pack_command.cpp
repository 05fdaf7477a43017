// zvol pack: files and whole folders into a new volume, each under its path
// relative to the argument it came from, with backslashes, as the engine looks
// names up.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "korvel_Exception.h"
#include "korvel_VolMaker.h"
#include "platform/file_replace.h"
#include "platform/file_status.h"
#include "platform/folder_list.h"
#include "zvol.h"

namespace zvol {
namespace {

// Deeper than any real tree; a folder that contains itself through a link stops here.
constexpr int kMaxDepth = 64;

struct Packer {
  qelCVolMaker* maker;
  std::string output;  // full path of the volume, never packed into itself
  std::string link;    // the volume's name as given, when that is a link to it
  std::string temp;    // full path of the volume under construction, never packed either
  std::set<std::string> aliases;  // as looked up: letters A-Z folded
  int items = 0;

  bool Item(const std::string& alias, const std::string& path, bool folder = false) {
    // A FIFO or device would be waited on, or read without end.
    if (!folder && !plat::FileExists(plat::NativePath(path))) {
      Complain(path + ": not a regular file");
      return false;
    }
    std::string key = alias;
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!aliases.insert(key).second) Complain("\"" + alias + "\" is packed twice; the later one is found");
    maker->Pack(alias.c_str(), path.c_str(), nullptr, 0, qelVolPackPreserve);
    ++items;
    return true;
  }

  bool Folder(const std::string& prefix, const std::string& path, int depth) {
    if (depth > kMaxDepth) {
      Complain(path + ": folders nested too deep");
      return false;
    }
    std::vector<plat::FolderEntry> entries;
    if (!plat::ListFolderEntries(path, entries)) {
      Complain(path + ": cannot read the folder");
      return false;
    }
    for (const plat::FolderEntry& entry : entries) {
      std::string child = path + "/" + entry.name;
      std::string alias = prefix.empty() ? entry.name : prefix + "\\" + entry.name;
      if (!entry.folder && (plat::FullPath(child) == output || plat::FullPath(child) == link ||
                            plat::FullPath(child) == temp))
        continue;
      if (!Item(alias, child, entry.folder)) return false;
      if (entry.folder && !Folder(alias, child, depth + 1)) return false;
    }
    return true;
  }
};

std::string LastPart(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int Pack(const std::string& volume, const std::vector<std::string>& sources) {
  // The volume is built beside the old one and takes its name only when complete: a
  // failure or a kill on the way leaves the old volume as it was.
  plat::FileReplacement replacement;
  if (!replacement.Begin(plat::FullPath(volume), 0666)) {
    Complain(volume + ": volume create failed");
    return kFailed;
  }
  const std::string output = plat::FullPath(replacement.Target());  // a link's target
  for (const std::string& source : sources) {
    plat::FileStatus status;
    if (!plat::GetFileStatus(source, status)) {
      Complain(source + ": no such file or folder");
      return kFailed;
    }
    if (!status.folder && (plat::FullPath(source) == output || plat::FullPath(source) == plat::FullPath(volume))) {
      Complain(source + ": a volume is not packed into itself");
      return kFailed;
    }
  }
  qelCVolMaker maker;
  Packer packer{&maker, output, plat::FullPath(volume), replacement.TempPath(), {}, 0};
  bool ok = true;
  try {
    maker.Open(replacement.TempPath().c_str(), qelVolModeWrite, qelVolPackDefault);
    for (const std::string& source : sources) {
      plat::FileStatus status;
      plat::GetFileStatus(source, status);
      if (status.folder)
        ok = packer.Folder("", source.size() > 1 && source.back() == '/' ? source.substr(0, source.size() - 1) : source, 0);
      else
        ok = packer.Item(LastPart(source), source);
      if (!ok) break;
    }
    if (ok) maker.Close();
  } catch (qelCException*) {
    ComplainAboutException("");
    ok = false;
  }
  try {
    maker.Close();  // what a failure left open
  } catch (qelCException*) {
    ComplainAboutException("");
  }
  if (!ok) return kFailed;  // the replacement is dropped: the old volume stays
  if (!replacement.Commit()) {
    Complain(volume + ": cannot replace the volume");
    return kFailed;
  }
  std::printf("%s: %d items\n", volume.c_str(), packer.items);
  return kOk;
}

}  // namespace zvol
