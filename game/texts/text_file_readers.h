// The byte-by-byte readers of the two text files of the front end: "Banners"
// (texts by label) and "LettersCode" (the bitmap font's characters in frame order).
// Both take their bytes from a source that gives -1 at the end of the file, and
// stop there whether or not the file carried its end marker.
#pragma once
#include <functional>
#include <string>

namespace frontend {

// The next byte (0 to 255), or -1 at the end of the file.
using ByteSource = std::function<int()>;

// "Banners": '#', then records of a key and a value, each ended by '#' or '@',
// with any bytes between records up to the next '#' (another record) or '@' (the
// end). Inside a field a run of spaces after a kept byte is kept as one space.
// Calls store for every complete record in file order. Returns false when the
// first byte was not '#' (it is then taken as if it were). ended, when given, tells
// whether the file reached its end marker '@' (else it was cut short).
bool ReadBanners(const ByteSource& next, const std::function<void(const std::string& key, const std::string& value)>& store,
                 bool* ended = nullptr);

// "LettersCode": every byte in order, except that '#' takes the byte after it as
// the next character and two '#' in a row end the file; a first byte '#' means no
// characters at all. ended, when given, tells whether the file reached its end
// mark "##" (or was that first '#').
std::string ReadLettersCode(const ByteSource& next, bool* ended = nullptr);

// A source over bytes in memory (tests, fuzzing).
ByteSource BytesSource(const std::string& bytes);

// A source over the system-services library's file that is open now.
ByteSource OpenFileSource();

}  // namespace frontend
