/*
 * Parses two small text formats one byte at a time, without ever stepping back in the input. The
 * parsers pull from a callable that returns 0 to 255, or -1 at the end, so a string in memory and
 * the open file are read by the same code. The end marker is reported apart from the data, because
 * a file cut short still yields what came before the cut.
 */
#include "texts/text_file_readers.h"

#include <memory>

#include "hostrel/hostrel.h"

namespace frontend {

namespace {

constexpr int kEnd = -1;

bool EndsField(int b) { return b == '#' || b == '@' || b == kEnd; }

// One key or value: from a fresh byte up to its '#' or '@'; false at the end of the file.
bool ReadField(const ByteSource& next, std::string& field) {
  field.clear();
  int b = next();
  while (!EndsField(b)) {
    field += static_cast<char>(b);
    b = next();
    // For "a   b#" one space is stored and the rest are skipped, giving "a b".
    if (b == ' ') {
      field += ' ';
      do b = next();
      while (b == ' ');
    }
  }
  return b != kEnd;
}

}  // namespace

bool ReadBanners(const ByteSource& next,
                 const std::function<void(const std::string& key, const std::string& value)>& store, bool* ended) {
  bool atEnd = false;
  if (!ended) ended = &atEnd;
  *ended = false;
  int b = next();
  const bool firstHash = b == '#';
  if (b == '@' || b == kEnd) {
    *ended = b == '@';
    return firstHash;
  }
  std::string key, value;
  for (;;) {
    if (!ReadField(next, key) || !ReadField(next, value)) return firstHash;
    store(key, value);
    do b = next();
    while (b != '#' && b != '@' && b != kEnd);
    if (b != '#') {
      *ended = b == '@';
      return firstHash;
    }
  }
}

std::string ReadLettersCode(const ByteSource& next, bool* ended) {
  bool atEnd = false;
  if (!ended) ended = &atEnd;
  *ended = false;
  std::string letters;
  int b = next();
  if (b == '#') {
    *ended = true;
    return letters;
  }
  while (b != kEnd) {
    if (b == '#') {
      // The input "A#B##" gives "AB": the first '#' passes B on, the pair ends the text.
      b = next();
      *ended = b == '#';
      if (b == '#' || b == kEnd) break;
    }
    letters += static_cast<char>(b);
    b = next();
  }
  return letters;
}

ByteSource BytesSource(const std::string& bytes) {
  auto at = std::make_shared<std::size_t>(0);
  return [bytes, at]() -> int {
    if (*at >= bytes.size()) return kEnd;
    return static_cast<unsigned char>(bytes[(*at)++]);
  };
}

ByteSource OpenFileSource() {
  return []() -> int {
    unsigned char byte = 0;
    return File::read(&byte, 1) == 1 ? byte : kEnd;
  };
}

}  // namespace frontend
