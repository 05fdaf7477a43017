/*
 * Turns the text of a manifest into one SpriteSpec for each line that holds words, and decodes the
 * character list of a font. The text is split into words first, then the fields are checked from
 * left to right, and parsing stops at the first bad line; specs from earlier lines stay in the
 * output. Options are only stored here: whether a shape knows them is settled later, when it is
 * painted.
 */
#include "sprite_manifest.h"

#include <set>

#include "vidrane/files.h"
#include "vidrane/sprite.h"

namespace ztools {

bool ParseSpriteManifest(const std::string& text, const std::string& file, std::vector<SpriteSpec>& out,
                         std::string& error) {
  out.clear();
  std::vector<SourceLine> lines;
  std::string why;
  if (!SplitSource(text, lines, why)) {
    // The reason from SplitSource already starts with its line number, so this gives "file:3:
    // reason".
    error = file + ":" + why;
    return false;
  }
  std::set<std::string> seen;
  for (const SourceLine& l : lines) {
    auto fail = [&](const std::string& message) {
      error = AtLine(file, l.number, message);
      return false;
    };
    if (l.words.size() < 6)
      return fail("expected: key frames WIDTHxHEIGHT HOTX,HOTY shape colour [option=value ...]");
    SpriteSpec s;
    s.line = l.number;
    s.key = l.words[0];
    // The game loads a sprite by its key: it refuses one without a name.
    if (s.key.empty()) return fail("the key is empty: a sprite needs a name");
    if (s.key.size() > 59) return fail("the key '" + s.key + "' is longer than 59 characters");
    for (char c : s.key)
      if (c == '/' || c == '\\' || c == '.' || static_cast<unsigned char>(c) < 0x21)
        return fail("the key '" + s.key + "' may not hold '/', '\\', '.' or blanks");
    // The set holds lower-case keys, so Hero and hero clash, while the spec keeps the spelling
    // given.
    if (!seen.insert(ToLower(s.key)).second) return fail("the key '" + s.key + "' is listed twice");
    long long v, a, b;
    if (!ParseInt(l.words[1], v) || v < 1 || v > Sprite::max_frames)
      return fail("frames must be 1 to 4096, not '" + l.words[1] + "'");
    s.frames = static_cast<int>(v);
    if (!ParsePair(ToLower(l.words[2]), 'x', a, b) || a < 1 || b < 1 || a > 1024 || b > 1024)
      return fail("the size must be WIDTHxHEIGHT, each 1 to 1024, not '" + l.words[2] + "'");
    s.width = static_cast<int>(a);
    s.height = static_cast<int>(b);
    if (!ParsePair(l.words[3], ',', a, b) || a < -4096 || b < -4096 || a > 4096 || b > 4096)
      return fail("the hot spot must be X,Y, not '" + l.words[3] + "'");
    s.hotX = static_cast<int>(a);
    s.hotY = static_cast<int>(b);
    // The game reads no sprite file larger than this: refused here before it is painted.
    const long long fileBytes = 12 + static_cast<long long>(s.frames) * (12 + 4LL * s.width * s.height);
    // Eight frames of 24x34 give 12 + 8 * (12 + 3264) = 26220 bytes. The sum is done in long long
    // because the largest size and frame count allowed above go past an int.
    if (fileBytes > static_cast<long long>(vidrane::max_file_size))
      return fail("the sprite's file would hold " + std::to_string(fileBytes) + " bytes, more than the game reads (" +
                  std::to_string(vidrane::max_file_size) + ")");
    s.shape = l.words[4];
    if (!ParseColour(l.words[5], s.colour)) return fail("the colour must be RRGGBB in hex, not '" + l.words[5] + "'");
    if (!s.options.Parse(l.words, 6, why)) return fail(why);
    out.push_back(std::move(s));
  }
  return true;
}

// For example ab#|c##d gives ab|c. Since a pair of '#' ends the text, the result never holds a
// '#'; a single one as the last byte ends it too.
std::string DecodeLettersCode(const std::string& bytes) {
  std::string out;
  if (!bytes.empty() && bytes[0] == '#') return out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '#') {
      out += bytes[i];
      continue;
    }
    if (i + 1 >= bytes.size() || bytes[i + 1] == '#') break;
    out += bytes[++i];
  }
  return out;
}

}  // namespace ztools
