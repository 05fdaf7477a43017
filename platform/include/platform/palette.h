// A logical colour palette: the stand-in for the class library's palette object.
#pragma once
#include "platform/api.h"
#include <cstddef>
#include <vector>

#include "platform/win_types.h"

namespace win PLATFORM_API {
struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
}  // namespace win

namespace plat PLATFORM_API {

class Palette {
 public:
  static constexpr std::size_t kMaxEntries = 256;

  // Fills the palette with 1 to 256 entries. Fails when it already holds a palette
  // (delete that first) or for a count out of range.
  bool Create(const win::PALETTEENTRY* entries, std::size_t count) {
    if (!m_entries.empty() || !entries || count == 0 || count > kMaxEntries) return false;
    m_entries.assign(entries, entries + count);
    return true;
  }
  void Delete() { m_entries.clear(); }
  bool IsCreated() const { return !m_entries.empty(); }
  std::size_t Size() const { return m_entries.size(); }
  // Copies up to count entries from start; returns how many were copied.
  UINT GetEntries(UINT start, UINT count, win::PALETTEENTRY* out) const {
    UINT n = 0;
    for (; out && n < count && std::size_t{start} + n < m_entries.size(); ++n) out[n] = m_entries[start + n];
    return n;
  }

 private:
  std::vector<win::PALETTEENTRY> m_entries;
};

}  // namespace plat
