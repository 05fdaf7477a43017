// Mounting and dismounting volumes: the table of mounted volumes and the alias
// table that one look-up answers for all of them.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "korvel_Array.h"
#include "korvel_Exception.h"
#include "korvel_Par.h"
#include "korvel_PathFinder.h"
#include "korvel_String.h"
#include "memory/mem_freer.h"
#include "platform/files.h"
#include "volfile_internal.h"

using namespace qelVolFileInternal;
using Entry = qelCVolume::CVolEntry;

namespace {

// The copy comes from qelMemAlloc, so it must go back through qelMemFree, as Dismount does; the
// result is null when the allocation fails.
LPSTR CopyText(const std::string& text) {
  auto* copy = static_cast<LPSTR>(qelMemAlloc(static_cast<DWORD>(text.size() + 1), qelMEMDEFAULT, 0, 0));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// An alias as the alias table compares it: letters A-Z folded, nothing else.
std::string Folded(LPCSTR lpszAlias) {
  std::string text = lpszAlias;
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Returns 1 when the tables may change; Mount, MountPathList and Dismount ask before they touch
// anything.
int CheckNoFinder() {
  qelCHECK_TEXT(0 == qelCVolFile::m_dwNumOfFinders, "0 == m_dwNumOfFinders", nullptr, qelMsgIllegalOperation);
  // The finder walks the alias table: it must not change under it.
  return qelCVolFile::m_dwNumOfFinders == 0;
}

// "+ path  time, N files ..., total = txt + data + hash".
void LogMounted(const qelCVolFile::CVolInfo& info, int nAdded, int nIgnored) {
  qelCVolume* lpVolume = info.m_lpVolume;
  const CTime time = TimeOf(lpVolume->GetHeader().m_ftLastWriteTime);
  char szTime[32];
  std::snprintf(szTime, sizeof szTime, "%04d-%02d-%02d %02d:%02d:%02d", time.GetYear(), time.GetMonth(),
                time.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond());
  char szIgnored[32] = "";
  if (nIgnored) std::snprintf(szIgnored, sizeof szIgnored, " (%d ignored)", nIgnored);
  const DWORD dwPool = lpVolume->GetPoolSize();
  const DWORD dwEntries = lpVolume->GetEntryBytes();
  const DWORD dwHash = lpVolume->GetAliasTableMemory();
  char szTotal[32], szPool[32], szEntries[32], szHash[32];
  // The one 64-bit operand widens the whole sum: three DWORD sizes together can pass 32 bits.
  qeliMTOA(szTotal, std::uint64_t{dwPool} + dwEntries + dwHash);
  qeliMTOA(szPool, dwPool);
  qeliMTOA(szEntries, dwEntries);
  qeliMTOA(szHash, dwHash);
  qelLOG('M', "+ %-20s %s, %6d files%s, %s = %s + %s + %s (txt + data + hash)", info.m_lpszFullPath, szTime,
         nAdded, szIgnored, szTotal, szPool, szEntries, szHash);
}

// Gives the aliases that a dismounted volume held to the mounted volumes that hold
// them too, by the same rule as mounting in mount order.
void HandBack(const std::vector<std::string>& aliases) {
  if (aliases.empty() || !qelCVolFile::m_lpFiles) return;
  std::unordered_set<std::string> wanted;
  for (const std::string& alias : aliases) wanted.insert(Folded(alias.c_str()));
  for (DWORD v = 0; v < qelCVolFile::m_dwVolumesNum; ++v) {
    qelCVolume* lpVolume = qelCVolFile::m_Volumes[v].m_lpVolume;
    const DWORD dwCount = lpVolume->GetEntryCount();
    for (DWORD i = 0; i < dwCount; ++i) {
      Entry entry;
      if (!lpVolume->GetEntry(i, entry) || !(entry.m_dwFlags & Entry::validEntry)) continue;
      LPCSTR lpszAlias = lpVolume->GetEntryAlias(entry);
      if (lpszAlias && wanted.count(Folded(lpszAlias))) OfferEntry(lpVolume, i, lpszAlias);
    }
  }
}

}  // namespace

// Returns 1 when at least one name mounts or was mounted already; a name that Mount refuses does
// not stop the rest.
int qelCVolFile::MountPathList(LPCSTR lpszPathList) {
  if (!CheckNoFinder() || !lpszPathList || !*lpszPathList) return 0;
  qelCPathFinder finder(nullptr, nullptr, nullptr, nullptr, lpszPathList);
  int fAny = 0;
  while (LPCSTR lpszName = finder.FindNext()) {
    // The finder's text changes with the next call.
    const std::string name = lpszName;
    if (Mount(name.c_str())) fAny = 1;
  }
  return fAny;
}

int qelCVolFile::Mount(LPCSTR lpszName) {
  if (!CheckNoFinder()) return 0;
  // The marker is compared as a pointer, not as text, and before the name is read as a string.
  if (lpszName == qelVOLFILE_ALL) return MountPathList(qelCPar::DefaultGetString("Volume", "Path").c_str());
  qelCHECK_BASE(lpszName, "lpszName", qelMsgInvalidStringPointer);
  if (!lpszName || !*lpszName) return 0;
  qelCHECK_TEXT(qelIsEngineInitialized(), "qelIsEngineInitialized ()", nullptr, qelMsgNotInitialized);
  if (!qelIsEngineInitialized()) return 0;

  // The full path identifies a volume: Mount and Dismount both convert the name, so a relative and
  // an absolute spelling meet the same record.
  const std::string full = plat::FullPath(lpszName);
  if (!qelCVolume::IsReadable(full.c_str())) {
    qelLOG('M', "volume %s skipped: not a valid file", lpszName);
    return 0;
  }
  for (DWORD i = 0; i < m_dwVolumesNum; ++i) {
    // Mounting the same path again counts as success, but adds no record and does not offer the
    // entries again.
    if (qelStrEqual(m_Volumes[i].m_lpszFullPath, full.c_str(), 0)) {
      qelLOG('M', "volume %s skipped: already mounted", lpszName);
      return 1;
    }
  }
  // Keeps the index taken from m_dwVolumesNum below within the limit of the table.
  if (m_dwVolumesNum >= kMaxVolumes) {
    qelLOG('W', "volume %s skipped: %u volumes are mounted already", lpszName, static_cast<unsigned>(kMaxVolumes));
    return 0;
  }

  // Until the table takes over, the path and the volume are held by smart pointers, so a failed or
  // throwing open frees both.
  std::unique_ptr<char, qelCMemFreer> fullPath(CopyText(full));
  if (!fullPath) return 0;
  // The volume object's name is the table's copy of the path, which outlives it (the
  // volume goes first: it is declared last).
  std::unique_ptr<qelCVolume> volume(qelNEW qelCVolume(nullptr, fullPath.get()));
  volume->Open(fullPath.get(), qelVolModeRead, qelVolPackDefault);
  if (!volume->IsOpen()) {
    qelLOG('M', "volume %s skipped: not a valid file", lpszName);
    return 0;
  }
  // The table owns both from here.
  qelCVolume* lpVolume = volume.release();
  CVolInfo& info = m_Volumes[m_dwVolumesNum++];
  info = CVolInfo{lpVolume, 1, fullPath.release()};
  const DWORD dwCount = lpVolume->GetEntryCount();
  // The alias table is made with the first volume and sized from that volume's entry count, masked
  // to the size bits because the flags share the same argument.
  if (!m_lpFiles) m_lpFiles = new CAliasTable(qelHASHNOCASE | qelHASHKEYREF | (dwCount & qelHASHSIZEMASK));

  int nAdded = 0, nIgnored = 0;
  for (DWORD i = 0; i < dwCount; ++i) {
    Entry entry;
    if (!lpVolume->GetEntry(i, entry) || !(entry.m_dwFlags & Entry::validEntry)) continue;
    LPCSTR lpszAlias = lpVolume->GetEntryAlias(entry);
    if (!lpszAlias) continue;
    // Added counts the aliases this volume now holds, including those taken over from an earlier
    // volume; ignored counts those whose holder stayed.
    if (OfferEntry(lpVolume, i, lpszAlias))
      ++nAdded;
    else
      ++nIgnored;
  }
  LogMounted(info, nAdded, nIgnored);
  return 1;
}

// Returns 1 when a volume was really removed; an unknown path, or a record that only loses one
// reference, gives 0.
int qelCVolFile::Dismount(LPCSTR lpszName) {
  if (!CheckNoFinder()) return 0;
  if (lpszName == qelVOLFILE_ALL) {
    const int fAny = m_dwVolumesNum > 0;
    // The alias table goes first, because its records point to the volumes deleted next.
    delete m_lpFiles;
    m_lpFiles = nullptr;
    for (DWORD i = 0; i < m_dwVolumesNum; ++i) {
      delete m_Volumes[i].m_lpVolume;
      qelMemFree(m_Volumes[i].m_lpszFullPath);
      m_Volumes[i] = CVolInfo{nullptr, 0, nullptr};
    }
    m_dwVolumesNum = 0;
    return fAny;
  }
  qelCHECK_BASE(lpszName, "lpszName", qelMsgInvalidStringPointer);
  if (!lpszName || !*lpszName) return 0;

  const std::string full = plat::FullPath(lpszName);
  DWORD dwIndex = 0;
  while (dwIndex < m_dwVolumesNum && !qelStrEqual(m_Volumes[dwIndex].m_lpszFullPath, full.c_str(), 0)) ++dwIndex;
  if (dwIndex == m_dwVolumesNum) return 0;
  CVolInfo* lpVolInfo = &m_Volumes[dwIndex];
  qelCHECK_TEXT(lpVolInfo->m_dwRefCount != 0, "lpVolInfo->m_dwRefCount != 0", nullptr, qelMsgUnexpectedValue);
  if (lpVolInfo->m_dwRefCount > 1) {
    --lpVolInfo->m_dwRefCount;
    return 0;
  }
  lpVolInfo->m_dwRefCount = 0;

  qelCVolume* lpVolume = lpVolInfo->m_lpVolume;
  // The labels are copied as strings, since HandBack needs them after the volume and its text are
  // gone.
  std::vector<std::string> removed;
  if (m_lpFiles) {
    // Collected first: the table is not changed while it is walked.
    m_lpFiles->IterReset();
    LPCSTR lpszLabel = nullptr;
    CFileInfo held;
    while (m_lpFiles->Iter(&lpszLabel, &held))
      if (held.m_lpVolume == lpVolume) removed.emplace_back(lpszLabel);
    for (const std::string& alias : removed) m_lpFiles->Delete(alias.c_str());
  }
  // The volume is deleted before its path is freed, because its name is that same memory; the log
  // line between them still reads the path.
  delete lpVolume;
  qelLOG('M', "volume %s dismounted", lpVolInfo->m_lpszFullPath);
  qelMemFree(lpVolInfo->m_lpszFullPath);
  // Closing the gap keeps the mount order that HandBack relies on. With three volumes and index 1
  // removed, record 2 moves to 1, the count becomes 2 and slot 2 is cleared. From here lpVolInfo
  // no longer refers to the removed volume.
  for (DWORD i = dwIndex + 1; i < m_dwVolumesNum; ++i) m_Volumes[i - 1] = m_Volumes[i];
  m_Volumes[--m_dwVolumesNum] = CVolInfo{nullptr, 0, nullptr};
  // Must follow the shift: HandBack visits each record in the table and would otherwise use the
  // deleted volume.
  HandBack(removed);
  return 1;
}
