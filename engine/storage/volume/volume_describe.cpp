// A text description of a file: its trailer, its chunks and its entries.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "korvel_String.h"
#include "korvel_Volume.h"

using Entry = qelCVolume::CVolEntry;

namespace {

// "YYYY-MM-DD HH:MM:SS" of a UTC FILETIME.
std::string TimeText(const FILETIME& ft) {
  std::int64_t seconds = plat::UnixFromFileTime(ft);
  // Division truncates towards zero, so times before 1970 need the correction below: -1 second
  // gives day 0 and rest -1, which become day -1 and 86399, or 23:59:59 on 1969-12-31.
  std::int64_t days = seconds / 86400, rest = seconds % 86400;
  if (rest < 0) rest += 86400, --days;
  // Civil date from days since 1970-01-01.
  days += 719468;
  // The shift makes day 0 fall on 0000-03-01. Years counted from March have the leap day last, and
  // each era of 400 years has exactly 146097 days.
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  std::int64_t doe = days - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, so January and February are 10 and 11 and belong to the next
  // calendar year. For 1970-01-01, doy is 306, mp is 10, the day is 1, the month is 1 and the year
  // is 1969 + 1.
  std::int64_t mp = (5 * doy + 2) / 153;
  std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t year = yoe + era * 400 + (month <= 2);
  return qelString("%04" PRId64 "-%02" PRId64 "-%02" PRId64 " %02" PRId64 ":%02" PRId64 ":%02" PRId64, year,
                   month, day, rest / 3600, rest / 60 % 60, rest % 60);
}

}  // namespace

// Each output may be null. When the file is no volume, the chunk and entry texts keep what they
// held; with a damaged directory they are cleared and the summary says so.
void qelCVolume::VerboseDesc(LPCSTR lpszPathName, std::string* strSummary, std::string* strChunks,
                             std::string* strEntries) {
  qelCVolDiskMedium file;
  CVolHeader header;
  std::uint64_t ofStart = 0;
  if (!IsReadable(lpszPathName, &header, &file, &ofStart)) {
    if (strSummary) *strSummary = "Not a volume\n\n";
    return;
  }
  qelCVolDirectory directory;
  const bool fDirectory = directory.Read(file, ofStart, header) != 0;
  if (strSummary) {
    *strSummary = qelString("Volume %s: start %" PRIu64 ", %u bytes, version %u, closed %s UTC, %s\n",
                            lpszPathName, ofStart, header.m_dwSize, unsigned{header.m_dwVersion},
                            TimeText(header.m_ftLastWriteTime).c_str(),
                            fDirectory ? qelString("%u entries", directory.GetCount()).c_str()
                                       : "damaged directory");
  }
  if (strChunks) strChunks->clear();
  if (strEntries) strEntries->clear();
  if (!fDirectory) return;
  const std::uint64_t ofEnd = ofStart + header.m_dwSize;
  for (DWORD i = 0; i < directory.GetCount(); ++i) {
    Entry entry;
    directory.GetEntry(i, entry);
    if (!(entry.m_dwFlags & Entry::validEntry)) continue;
    LPCSTR lpszAlias = directory.GetAlias(entry);
    if (strEntries) {
      *strEntries += qelString("%u: %s <- %s, flags %x, %u bytes, attributes %02x, %s UTC\n",
                               unsigned{entry.m_dwEntryId}, lpszAlias, directory.GetSrcName(entry),
                               unsigned{entry.m_dwFlags}, entry.m_dwSrcSize, entry.m_dwSrcAttributes & 0xFF,
                               TimeText(entry.m_ftLastWriteTime).c_str());
    }
    // Entries without file data and empty items get no chunk line, though they are still listed
    // among the entries.
    if (!strChunks || !(entry.m_dwFlags & Entry::validFileData) || !entry.m_dwSrcSize) continue;
    // Entry offsets count from the volume's start, which need not be the start of the file.
    std::uint64_t ofChunk = ofStart + entry.m_ofFileData;
    BYTE bytes[qelVolChunkHeaderSize];
    CFileChunk chunk;
    // Just the header is read and checked here, not the content's CRC. A damaged chunk gets its
    // own line and the loop goes on with the next entry.
    if (!file.ReadAt(ofChunk, bytes, sizeof bytes) || !qelVolDecodeChunk(bytes, chunk) ||
        !qelVolChunkFits(chunk, ofChunk, ofEnd)) {
      *strChunks += qelString("%" PRIu64 ": damaged chunk of %s\n", ofChunk, lpszAlias);
      continue;
    }
    *strChunks += qelString("%" PRIu64 ": %s, %" PRIu64 " stored bytes, %u bytes, %s\n", ofChunk,
                            chunk.m_wPackedFlag ? "packed" : "stored", qelVolChunkStoredSize(chunk),
                            chunk.m_dwSrcSize, lpszAlias);
  }
}
