// Volumes from untrusted bytes: opened as a volume object and every item read,
// whole and in small pieces. Any bytes as a whole file, and any bytes as the body
// of a volume whose trailer is sound, so that directories and items are reached
// without the fuzzer having to forge a CRC. And an oracle: items packed from the
// input, their chunks then damaged as the input says, must each either fail to
// read, give back exactly the bytes that were packed, or be a collision of the
// checksum the format keeps (see ChecksumHolds).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Tools.h"
#include "korvel_Volume.h"

namespace {

// Items claiming more are read only in part: their claim is already bounded by
// their packed size, and inflating it whole would only slow the search down.
constexpr DWORD kWholeReadLimit = 1u << 20;

void ReadInPieces(qelCVolume& volume, const qelCVolume::CVolEntry& entry) {
  qelHANDLE h = qelCVolume::LowLevelConnectTo(volume.GetFile(), 1, qelVolPackDefault);
  bool opened = false;
  try {
    DWORD size = qelCVolume::LowLevelOpen(h, volume.GetItemPosition(entry), volume.GetVolumeEnd());
    opened = true;
    BYTE piece[997];
    DWORD left = size < kWholeReadLimit ? size : kWholeReadLimit / 16;
    left -= qelCVolume::LowLevelRead(h, nullptr, left / 3);  // skipped
    while (left) {
      DWORD got = qelCVolume::LowLevelRead(h, piece, sizeof piece);
      if (!got || got >= left) break;
      left -= got;
    }
  } catch (qelCException* e) {
    e->Ignore();
  }
  // Closing a chunk that is being read writes nothing and cannot fail.
  if (opened) qelCVolume::LowLevelClose(h, nullptr, 0);
  qelCVolume::LowLevelDisconnect(h);
}

void Walk(qelCVolMedium& file) {
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "fuzz");
  volume->Open(&file, qelVolModeRead, qelVolPackDefault);
  for (DWORD i = 0; volume->IsOpen() && i < volume->GetEntryCount(); ++i) {
    qelCVolume::CVolEntry entry;
    volume->GetEntry(i, entry);
    if (!(entry.m_dwFlags & qelCVolume::CVolEntry::validEntry)) continue;
    LPCSTR alias = volume->GetEntryAlias(entry);
    qelCVolStatus status;
    volume->FileGetStatus(alias, status);
    DWORD size = 0;
    volume->FileGetDirData(alias, &size);
    if (!(entry.m_dwFlags & qelCVolume::CVolEntry::validFileData) || !entry.m_dwSrcSize) continue;
    if (entry.m_dwSrcSize <= kWholeReadLimit) {
      qelCVolCountingMedium sink;
      try {
        volume->EntryUnpack(i, &sink);
      } catch (qelCException* e) {
        e->Ignore();
      }
    }
    ReadInPieces(*volume, entry);
  }
  delete volume;
}

// The format checks a compressed item only by its zlib stream's Adler-32, a stored one
// by the CRC-32 in its chunk header: a damage that leaves the item its recorded size
// and the checksum its damaged chunk records cannot be seen. Adler-32 is weak on
// repetitive items: one flipped byte that shifts a back-reference can move bytes to
// and fro with both its sums unchanged (a long campaign found such a byte). An item
// that reads as good must at least have passed every check the format allows.
bool ChecksumHolds(const std::vector<BYTE>& file, std::uint64_t chunkAt, const qelCVolMemoryMedium& item) {
  qelCVolume::CFileChunk chunk;
  if (chunkAt > file.size() || file.size() - chunkAt < qelVolChunkHeaderSize ||
      !qelVolDecodeChunk(file.data() + chunkAt, chunk) || item.GetLength() != chunk.m_dwSrcSize)
    return false;
  const auto length = static_cast<DWORD>(item.GetLength());
  if (!chunk.m_wPackedFlag) return qelCRC32(0, item.GetData(), length) == chunk.m_dwNotPackedCRC;
  const std::uint64_t end = chunkAt + qelVolChunkHeaderSize + chunk.m_dwPackedSize;
  if (chunk.m_dwPackedSize < 4 || end > file.size()) return false;
  const BYTE* recorded = file.data() + end - 4;  // most significant byte first
  const uLong adler = (uLong{recorded[0]} << 24) | (uLong{recorded[1]} << 16) | (uLong{recorded[2]} << 8) | recorded[3];
  return adler32(adler32(0, nullptr, 0), item.GetData(), length) == adler;
}

// Input: a count of items (1 to 4), then for each a size byte and a level byte taking
// their bytes from what follows (repeated to fill the size); the rest are damages,
// each two bytes of position (within the items' chunks) and one byte to flip with.
void PackedBytesComeBackOrFail(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const std::size_t count = 1 + data[0] % 4;
  std::size_t at = 1;
  std::vector<std::vector<BYTE>> items;
  qelCVolMemoryMedium file;
  {
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "oracle");
    volume->Open(&file, qelVolModeWrite, qelVolPackDefault);
    std::size_t room = 65536;  // for all items together: packing is most of a run's time
    for (std::size_t i = 0; i < count && at + 2 <= size && room; ++i) {
      // Sizes up to 64 KiB, text-like or not, so that items are packed or stored.
      const std::size_t length = std::min((std::size_t{data[at]} * 257) % 65536 + 1, room);
      room -= length;
      const int level = 1 + data[at + 1] % 3;
      at += 2;
      const std::size_t take = size - at < 64 ? size - at : 64;
      std::vector<BYTE> bytes(length, 0x5A);
      // The pattern doubled by copies, not byte by byte: the loop's coverage probes cost more.
      if (take) {
        std::memcpy(bytes.data(), data + at, std::min(take, length));
        for (std::size_t done = std::min(take, length); done < length; done *= 2)
          std::memcpy(bytes.data() + done, bytes.data(), std::min(done, length - done));
      }
      at += take;
      qelCVolMemoryMedium source(bytes.data(), bytes.size());
      std::string alias = "item" + std::to_string(i);
      volume->FilePack(alias.c_str(), &source, nullptr, 0, nullptr, level);
      items.push_back(std::move(bytes));
    }
    delete volume;  // finishes it
  }
  // The chunks lie before the directory: only they are damaged, so that every entry
  // still names the item it was written for.
  qelCVolume::CVolHeader header;
  std::uint64_t start = 0;
  if (!qelVolRecognise(file, &header, &start)) __builtin_trap();
  std::uint64_t chunksEnd = 0;
  {
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "oracle");
    volume->Open(&file, qelVolModeRead, qelVolPackDefault);
    if (!volume->IsOpen()) __builtin_trap();
    chunksEnd = start;
    for (DWORD i = 0; i < volume->GetEntryCount(); ++i) {
      qelCVolume::CVolEntry entry;
      volume->GetEntry(i, entry);
      if (entry.m_dwFlags & qelCVolume::CVolEntry::validFileData) {
        std::uint64_t end = volume->GetItemPosition(entry);
        qelCVolume::CFileChunk chunk;
        if (volume->GetItemChunk(entry, chunk)) end += qelVolChunkHeaderSize + qelVolChunkStoredSize(chunk);
        if (end > chunksEnd) chunksEnd = end;
      }
    }
    delete volume;
  }
  std::vector<BYTE> damaged(file.GetData(), file.GetData() + file.GetLength());
  for (; at + 3 <= size && chunksEnd > start; at += 3) {
    const std::uint64_t position = start + (data[at] | (std::uint64_t{data[at + 1]} << 8)) % (chunksEnd - start);
    damaged[position] ^= data[at + 2] ? data[at + 2] : 1;
  }
  qelCVolMemoryMedium broken(damaged.data(), damaged.size());
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "oracle");
  volume->Open(&broken, qelVolModeRead, qelVolPackDefault);
  if (!volume->IsOpen()) __builtin_trap();  // the directory and trailer are whole
  for (DWORD i = 0; i < volume->GetEntryCount() && i < items.size(); ++i) {
    qelCVolMemoryMedium sink;
    try {
      volume->EntryUnpack(i, &sink);
    } catch (qelCException* e) {
      e->Ignore();
      continue;
    }
    const std::vector<BYTE>& packed = items[i];
    if (sink.GetLength() == packed.size() && std::memcmp(sink.GetData(), packed.data(), packed.size()) == 0)
      continue;
    qelCVolume::CVolEntry entry;
    volume->GetEntry(i, entry);
    if (!ChecksumHolds(damaged, volume->GetItemPosition(entry), sink)) __builtin_trap();  // damage passed as good
  }
  delete volume;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  PackedBytesComeBackOrFail(data, size < 4096 ? size : 4096);
  {
    qelCVolMemoryMedium file(data, size);
    Walk(file);
  }
  if (size < 4) return 0;
  // First four bytes: the back offset; the rest: the volume body.
  DWORD back = data[0] | (data[1] << 8) | (data[2] << 16) | (DWORD{data[3]} << 24);
  qelCVolMemoryMedium file(data + 4, size - 4);
  qelCVolume::CVolHeader header;
  qelVolMakeTrailer(header, static_cast<DWORD>(size - 4), back, FILETIME{0, 0}, GUID{});
  BYTE bytes[64];
  qelVolEncodeTrailer(header, bytes);
  file.WriteAt(size - 4, bytes, 64);
  Walk(file);
  return 0;
}
