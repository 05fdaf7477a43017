// What the parts of the mounted-volume file system share: alias look-ups and the
// rule that decides which volume holds an alias.
#pragma once
#include <string>

#include "korvel_VolFile.h"

namespace qelVolFileInternal {

// 1 with the volume and entry that hold the alias.
int LookupAlias(LPCSTR lpszAlias, qelCVolFile::CFileInfo& rInfo);

// Offers one entry of a mounted volume to the alias table: taken when the alias is
// new or its holder's trailer is not strictly later; returns 1 when taken.
int OfferEntry(qelCVolume* lpVolume, DWORD dwEntry, LPCSTR lpszAlias);

// 1 when the volume is mounted now.
int IsMounted(const qelCVolume* lpVolume);

// The record of an alias held by a mounted volume.
qelCVolFile::CDirEntry DirEntryOf(const qelCVolFile::CFileInfo& info);

// The last part of a path (after its last '/' or '\').
std::string LastPart(const std::string& strPath);

// A CFile time from an item's UTC time, and back.
CTime TimeOf(const FILETIME& ftTime);
FILETIME FileTimeOfTime(const CTime& time);

}  // namespace qelVolFileInternal
