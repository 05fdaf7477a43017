// zvol list, unpack and verify: the commands that read a volume.
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "korvel_Exception.h"
#include "korvel_String.h"
#include "korvel_Volume.h"
#include "platform/files.h"
#include "zvol.h"

namespace zvol {
namespace {

using Entry = qelCVolume::CVolEntry;

std::string LocalTime(const FILETIME& ft) {
  std::time_t seconds = static_cast<std::time_t>(plat::UnixFromFileTime(ft));
  char text[32] = "?";
  if (const std::tm* local = std::localtime(&seconds)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
  return text;
}

bool IsFolder(const Entry& e) { return !(e.m_dwFlags & Entry::validFileData); }
bool HasData(const Entry& e) { return (e.m_dwFlags & Entry::validFileData) && e.m_dwSrcSize; }

}  // namespace

qelCVolume* OpenForReading(const std::string& volume) {
  auto* lpVolume = qelNEW qelCVolume(nullptr, volume.c_str());
  lpVolume->Open(volume.c_str(), qelVolModeRead, qelVolPackDefault);
  if (lpVolume->IsOpen()) return lpVolume;
  Complain(volume + ": not a valid volume");
  delete lpVolume;
  return nullptr;
}

int List(const std::string& volume) {
  qelCVolume* lpVolume = OpenForReading(volume);
  if (!lpVolume) return kFailed;
  for (DWORD i = 0; i < lpVolume->GetEntryCount(); ++i) {
    Entry e;
    lpVolume->GetEntry(i, e);
    if (!(e.m_dwFlags & Entry::validEntry)) continue;
    const char* kind = "stored";
    qelCVolume::CFileChunk chunk;
    if (IsFolder(e))
      kind = "folder";
    else if (!HasData(e))
      kind = "empty";
    else if (!lpVolume->GetItemChunk(e, chunk))
      kind = "damaged";
    else if (chunk.m_wPackedFlag)
      kind = "packed";
    std::printf("%10u  %-7s  %s  %s\n", e.m_dwSrcSize, kind, LocalTime(e.m_ftLastWriteTime).c_str(),
                lpVolume->GetEntryAlias(e));
  }
  delete lpVolume;
  return kOk;
}

int Unpack(const std::string& volume, const std::string& folder) {
  qelCVolume* lpVolume = OpenForReading(volume);
  if (!lpVolume) return kFailed;
  int failed = 0, written = 0;
  // Every file this unpack wrote, as the disk names it, and the item it came from:
  // names that differ only in case find the same file where the lookup ignores case.
  std::map<std::string, std::string> landed;
  for (DWORD i = 0; i < lpVolume->GetEntryCount(); ++i) {
    Entry e;
    lpVolume->GetEntry(i, e);
    if (!(e.m_dwFlags & Entry::validEntry)) continue;
    std::string alias = lpVolume->GetEntryAlias(e);
    // A folder entry makes the folders leading to its name: with a trailing
    // separator, that is the folder itself.
    std::string name = IsFolder(e) ? alias + "\\" : alias;
    std::string target;
    if (!IsFolder(e)) {
      target = plat::FullPath(folder + "/" + alias);
      auto earlier = landed.find(target);
      if (earlier != landed.end()) {
        Complain(alias + ": not unpacked; it would overwrite " + target + ", written from " + earlier->second);
        ++failed;
        continue;
      }
    }
    try {
      // By item, not by name: a name looked up finds the last item of that name.
      lpVolume->EntryUnpack(i, folder.c_str(), name.c_str());
      if (!IsFolder(e)) landed.emplace(plat::FullPath(target), alias);
      ++written;
    } catch (qelCException*) {
      ComplainAboutException(alias + ": ");
      ++failed;
    }
  }
  delete lpVolume;
  std::printf("%s: %d items unpacked to %s%s\n", volume.c_str(), written, folder.c_str(),
              failed ? qelString(", %d failed", failed).c_str() : "");
  return failed ? kFailed : kOk;
}

int Verify(const std::string& volume) {
  qelCVolume* lpVolume = OpenForReading(volume);
  if (!lpVolume) return kFailed;
  int failed = 0, items = 0;
  for (DWORD i = 0; i < lpVolume->GetEntryCount(); ++i) {
    Entry e;
    lpVolume->GetEntry(i, e);
    if (!(e.m_dwFlags & Entry::validEntry)) continue;
    ++items;
    if (!HasData(e)) continue;
    std::string alias = lpVolume->GetEntryAlias(e);
    qelCVolCountingMedium sink;
    try {
      lpVolume->EntryUnpack(i, &sink);
      if (sink.m_dwSize != e.m_dwSrcSize) {
        Complain(alias + ": read back " + std::to_string(sink.m_dwSize) + " of " + std::to_string(e.m_dwSrcSize) +
                 " bytes");
        ++failed;
      }
    } catch (qelCException* e) {
      // The volume opened: an item that does not read back fails its own check.
      e->Ignore();
      Complain(alias + ": damaged");
      ++failed;
    }
  }
  delete lpVolume;
  if (failed) {
    Complain(volume + ": " + std::to_string(failed) + " of " + std::to_string(items) + " items damaged");
    return kFailed;
  }
  std::printf("%s: %d items read back whole\n", volume.c_str(), items);
  return kOk;
}

}  // namespace zvol
