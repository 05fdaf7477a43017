// Volumes in tracked memory.
#include <cstring>

#include "korvel_Memory.h"
#include "korvel_Volume.h"

// The contents are copied in through WriteAt, so the caller's buffer may go away afterwards. The
// result of that write is not passed on: after a failed allocation the medium simply holds
// nothing.
qelCVolMemoryMedium::qelCVolMemoryMedium(const void* lpData, std::size_t dwSize) {
  // Larger contents than one tracked block holds leave the medium empty.
  if (dwSize && dwSize <= 0xFFFFFFF0u) WriteAt(0, lpData, static_cast<DWORD>(dwSize));
}

namespace {

// A second name for a memory medium, for streams that want a file of their own.
class MediumView : public qelCVolMedium {
 public:
  // Holds a reference, not a copy: the target must outlive the view, and a write through either
  // one shows in both.
  explicit MediumView(qelCVolMedium& target) : m_target(target) {}
  // The new view is bound to the target itself, so views of views do not build a chain.
  qelCVolMedium* Duplicate() override { return new MediumView(m_target); }
  int GetStatus(qelCVolStatus& rStatus) override { return m_target.GetStatus(rStatus); }
  int GetSize(std::uint64_t* lpSize) override { return m_target.GetSize(lpSize); }
  int ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) override {
    return m_target.ReadAt(ofPosition, lpBuffer, dwBytes);
  }
  int WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) override {
    return m_target.WriteAt(ofPosition, lpBuffer, dwBytes);
  }
  int SetSize(std::uint64_t dwSize) override { return m_target.SetSize(dwSize); }
  int SetLastWriteTime(const FILETIME& ftTime) override { return m_target.SetLastWriteTime(ftTime); }

 private:
  qelCVolMedium& m_target;
};

}  // namespace

qelCVolMedium* qelCVolMemoryMedium::Duplicate() { return new MediumView(*this); }

qelCVolMemoryMedium::~qelCVolMemoryMedium() {
  m_lpData = static_cast<BYTE*>(qelMemFree(m_lpData));
}

int qelCVolMemoryMedium::GetSize(std::uint64_t* lpSize) {
  if (!lpSize) return 0;
  *lpSize = m_dwSize;
  return 1;
}

int qelCVolMemoryMedium::ReadAt(std::uint64_t ofPosition, void* lpBuffer, DWORD dwBytes) {
  // Compares with the bytes left instead of adding, so a huge position cannot wrap round. With 100
  // bytes held, 20 bytes at position 90 fail, since 10 are left; there are no partial reads.
  if (ofPosition > m_dwSize || dwBytes > m_dwSize - ofPosition) return 0;
  if (dwBytes) std::memcpy(lpBuffer, m_lpData + ofPosition, dwBytes);
  return 1;
}

int qelCVolMemoryMedium::SetSize(std::uint64_t dwSize) {
  // A memory volume is held in one tracked block, whose size is 32 bits.
  if (dwSize > 0xFFFFFFF0u) return 0;
  if (dwSize > m_dwCapacity) {
    // Capacity doubles from 256 so that many small appends rarely reallocate: a first size of 1000
    // gives 256, 512, 1024.
    std::size_t capacity = m_dwCapacity ? m_dwCapacity : 256;
    while (capacity < dwSize) capacity *= 2;
    // Doubling can pass the 32-bit limit where the size itself does not: for 0x90000000 it reaches
    // 0x100000000, so the exact size is taken instead.
    if (capacity > 0xFFFFFFF0u) capacity = static_cast<std::size_t>(dwSize);
    void* grown = m_lpData ? qelMemReAlloc(m_lpData, static_cast<DWORD>(capacity), qelMEMDEFAULT, 0, 0)
                           : qelMemAlloc(static_cast<DWORD>(capacity), qelMEMDEFAULT, 0, 0);
    if (!grown) return 0;
    m_lpData = static_cast<BYTE*>(grown);
    m_dwCapacity = capacity;
  }
  // Shrinking keeps the block and its old bytes, so growth must clear the range it exposes again.
  if (dwSize > m_dwSize) std::memset(m_lpData + m_dwSize, 0, static_cast<std::size_t>(dwSize) - m_dwSize);
  m_dwSize = static_cast<std::size_t>(dwSize);
  return 1;
}

int qelCVolMemoryMedium::WriteAt(std::uint64_t ofPosition, const void* lpBuffer, DWORD dwBytes) {
  std::uint64_t end = ofPosition + dwBytes;
  // A write past the end grows the medium first, and SetSize zeroes the gap: with 10 bytes held, 4
  // bytes at position 20 make the size 24 and bytes 10 to 19 zero.
  if (end > m_dwSize && !SetSize(end)) return 0;
  if (dwBytes) std::memcpy(m_lpData + ofPosition, lpBuffer, dwBytes);
  return 1;
}

int qelCVolMemoryMedium::SetLastWriteTime(const FILETIME& ftTime) {
  m_ftLastWrite = ftTime;
  return 1;
}
