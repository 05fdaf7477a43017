// Bits packed most significant first over a coder's byte windows.
#pragma once

namespace qelCodersInternal {

// put(byte) stores a byte and returns false when the output is full.
template <class Put>
class BitWriter {
 public:
  explicit BitWriter(Put put) : m_put(put) {}
  bool Bit(int bit) {
    if (bit) m_buffer |= m_mask;
    m_mask >>= 1;
    if (m_mask) return true;
    bool ok = m_put(m_buffer);
    m_buffer = 0;
    m_mask = 0x80;
    return ok;
  }
  // The `count` low bits of `code`, highest first.
  bool Bits(int count, unsigned code) {
    while (count-- > 0)
      if (!Bit((code >> count) & 1)) return false;
    return true;
  }
  // Writes a last, partly filled byte.
  bool Flush() { return m_mask == 0x80 || m_put(m_buffer); }

 private:
  Put m_put;
  unsigned m_buffer = 0;
  unsigned m_mask = 0x80;
};

// get() gives the next byte, or a value above 255 at the end; missing bits read as 0.
template <class Get>
class BitReader {
 public:
  explicit BitReader(Get get) : m_get(get) {}
  int Bit() {
    if (m_mask == 0) {
      int c = m_get();
      m_buffer = c > 255 ? 0u : static_cast<unsigned>(c);
      m_mask = 0x80;
    }
    int bit = (m_buffer & m_mask) != 0;
    m_mask >>= 1;
    return bit;
  }
  unsigned Bits(int count) {
    unsigned v = 0;
    while (count-- > 0) v = (v << 1) | static_cast<unsigned>(Bit());
    return v;
  }

 private:
  Get m_get;
  unsigned m_buffer = 0;
  unsigned m_mask = 0;
};

}  // namespace qelCodersInternal
