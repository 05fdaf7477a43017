/*
 * Turns the text form of a level into level-file bytes, and builds a byte table of secrets per map
 * entry. Compiling takes two passes: the source lines are read in order and collected as sprites,
 * types and pending records, then the collected state goes to a LevelWriter. Links are resolved in
 * the second pass, so they may name an id that stands further down. Sprite, type and record
 * numbers start at 1 and follow first appearance, so the order of the source lines decides the
 * numbers in the file. The first fault stops the work with a message.
 */
#include "level_source.h"

#include <map>
#include <memory>

#include "ini_text.h"
#include "tool_text.h"
#include "vidrane/level.h"
#include "vidrane/level_writer.h"
#include "vidrane/sprite.h"

namespace ztools {

namespace {

constexpr int kMaxCoordinate = Level::max_sx - 1;
// The game gives every type whose name begins with this to its power-up builder.
constexpr const char* kPowerUpPrefix = "PowerUp";

// A record as read from the source, kept until the whole text is known because its link may name a
// later id.
struct PendingObject {
  int line = 0;
  int plane = 0;  // index 0 to 8
  int number = 0;
  bool reserve = false;
  Lobject record{};
  std::string link;  // an id, a record number, or empty
};

struct LevelSprite {
  int number = 0;
  int frames = 0;
  std::vector<std::uint8_t> file;
};

// Holds the state of one source. Nothing resets it, so a second text needs a new Compiler.
class Compiler {
 public:
  Compiler(const std::string& file, const std::vector<std::string>& folders) : m_file(file), m_folders(folders) {}

  bool Run(const std::string& text, std::vector<std::uint8_t>& bytes, std::string& error);

 private:
  bool Fail(int line, const std::string& message) {
    m_error = AtLine(m_file, line, message);
    return false;
  }
  bool Line(const SourceLine& l);
  bool Object(const SourceLine& l);
  bool UseSprite(int line, const std::string& key, int& number);
  int UseType(const std::string& name);
  bool EnterPlane(int line, int plane);
  bool PowerUpTypeFirst(std::string& error) const;

  std::string m_file;
  std::vector<std::string> m_folders;
  std::string m_error;
  bool m_hasStart = false;
  int m_startX = 0, m_startY = 0, m_layer = 2;
  float m_scroll[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  int m_plane = -1;
  // Set once a plane has an object or a reserve, not by the 'plane' line itself.
  bool m_planeUsed[9] = {};
  bool m_planeReserved[9] = {};
  std::vector<std::string> m_spriteKeys;
  std::map<std::string, LevelSprite> m_sprites;  // by lower-case key
  std::vector<std::string> m_types;               // by number - 1
  std::map<std::string, int> m_typeNumbers;       // lower-case name to number
  std::vector<PendingObject> m_objects;
  std::map<std::string, int> m_ids;               // id to record number
  int m_nextNumber = 1;
};

// Gives the number of a sprite, loading it on first use. The lookup ignores case, so 'Hero' and
// 'hero' share one number, and the first spelling is the one written. A sprite that cannot be read
// or parsed gets no number.
bool Compiler::UseSprite(int line, const std::string& key, int& number) {
  auto it = m_sprites.find(ToLower(key));
  if (it != m_sprites.end()) {
    number = it->second.number;
    return true;
  }
  if (key.empty() || key.size() > 63) return Fail(line, "sprite keys have 1 to 63 characters");
  LevelSprite s;
  // This text remains when the folder list is empty. A successful read clears it, so a non-empty
  // error after the loop means that no folder supplied the file.
  std::string error = "no folder given";
  for (const std::string& folder : m_folders)
    if (ReadFileBytes(JoinPath(folder, key + ".spr"), s.file, error)) {
      error.clear();
      break;
    }
  if (!error.empty()) return Fail(line, "sprite " + key + ": " + error);
  auto sprite = std::make_unique<Sprite>();
  if (!sprite->load_bytes(key.c_str(), s.file.data(), s.file.size()))
    return Fail(line, "sprite " + key + ": " + sprite->error());
  s.frames = sprite->phases;
  s.number = static_cast<int>(m_spriteKeys.size()) + 1;
  m_spriteKeys.push_back(key);
  number = s.number;
  m_sprites[ToLower(key)] = std::move(s);
  return true;
}

// Returns the known number for a name in any letter case, or appends the name: with two types
// known, a new one gets 3.
int Compiler::UseType(const std::string& name) {
  auto it = m_typeNumbers.find(ToLower(name));
  if (it != m_typeNumbers.end()) return it->second;
  m_types.push_back(name);
  const int number = static_cast<int>(m_types.size());
  m_typeNumbers[ToLower(name)] = number;
  return number;
}

// A power-up that leaves the view goes back into its record with type number 1, and the
// game builds it again by that number: in a level where power-ups can come back (it places
// some, or it has reserved records for the drops of creatures and chests), type 1 must be a
// power-up type.
bool Compiler::PowerUpTypeFirst(std::string& error) const {
  bool powerUps = false;
  for (const std::string& t : m_types)
    if (StartsWithNoCase(t, kPowerUpPrefix)) powerUps = true;
  for (const PendingObject& p : m_objects)
    if (p.reserve) powerUps = true;
  // An empty type list counts as lacking a power-up type, so a level with a reserve and no types
  // is refused too. The types 'Coin', 'PowerUpFood' fail in this order and pass in the reverse
  // one.
  if (!powerUps || StartsWithNoCase(m_types.empty() ? std::string() : m_types[0], kPowerUpPrefix)) return true;
  error = m_file + ": type 1 is '" + (m_types.empty() ? std::string("none") : m_types[0]) +
          "', but a power-up given back to the level takes type number 1: name a power-up type (PowerUp, "
          "PowerUpCoin, PowerUpFood) first, in a 'type' line before the others";
  return false;
}

// Naming the current plane again changes nothing. A plane without records may be left and entered
// later: 'plane 3', 'plane 4', 'plane 3' passes as long as nothing was placed on 3 before leaving
// it.
bool Compiler::EnterPlane(int line, int plane) {
  if (plane == m_plane) return true;
  if (m_planeUsed[plane])
    return Fail(line, "plane " + std::to_string(plane + 1) + " was left before: a plane's records are written together");
  m_plane = plane;
  return true;
}

bool Compiler::Object(const SourceLine& l) {
  if (m_plane < 0) return Fail(l.number, "an object needs a 'plane' line before it");
  if (m_planeReserved[m_plane])
    return Fail(l.number, "plane " + std::to_string(m_plane + 1) + " already ended with its reserve");
  if (l.words.size() < 2) return Fail(l.number, "expected: object TYPE|- key=value ...");
  Options o;
  std::string why;
  if (!o.Parse(l.words, 2, why)) return Fail(l.number, why);
  PendingObject p;
  p.line = l.number;
  p.plane = m_plane;
  Lobject& r = p.record;
  long long x, y, frame, active, variant, hidden, low;
  // Checked apart, because the default 0 below would otherwise hide a missing coordinate.
  if (!o.Has("x") || !o.Has("y")) return Fail(l.number, "an object needs x= and y=");
  if (!o.Int("x", 0, 0, kMaxCoordinate, x, why) || !o.Int("y", 0, 0, kMaxCoordinate, y, why) ||
      !o.Int("frame", 0, 0, 65535, frame, why) || !o.Int("active", 1, 0, 1, active, why) ||
      !o.Int("variant", 0, 0, 1, variant, why) || !o.Int("hidden", 0, 0, 1, hidden, why) ||
      !o.Int("typebits", 0, 0, 3, low, why))
    return Fail(l.number, why);
  r.x = static_cast<std::int32_t>(x);
  r.y = static_cast<std::int32_t>(y);
  struct Word {
    const char* key;
    std::uint16_t* field;
    long long low;
  };
  // The record keeps these two as signed values, so they pass through unsigned temporaries. Both
  // notations work: w20=-1 and w20=65535 store the same 16 bits.
  std::uint16_t user1 = 0, user2 = 0;
  const Word words[] = {{"w14", &r.status, 0},  {"w16", &r.param2, 0}, {"w18", &r.param, 0},
                        {"w20", &user1, -32768}, {"w22", &user2, -32768}, {"w24", &r.extra, 0},
                        {"w26", &r.view, 0},      {"w30", &r.spare, 0}};
  for (const Word& w : words) {
    long long v;
    if (!o.Int(w.key, 0, w.low, 65535, v, why)) return Fail(l.number, why);
    *w.field = static_cast<std::uint16_t>(v);
  }
  r.user.short1 = static_cast<std::int16_t>(user1);
  r.user.short2 = static_cast<std::int16_t>(user2);
  // Must follow the loop: w26 assigns the whole view word and would wipe a flag set earlier.
  if (hidden) r.view |= Lobject::view_hidden;
  const std::string type = l.words[1];
  int typeNumber = 0;
  if (type != "-") {
    if (type.size() > 63) return Fail(l.number, "type names have 1 to 63 characters");
    for (char c : type)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return Fail(l.number, "a type name holds a control character");
    typeNumber = UseType(type);
    if (typeNumber > Lobject::max_type) return Fail(l.number, "more than 4095 types");
  }
  r.type = static_cast<std::uint16_t>(Lobject::type_word(typeNumber, active != 0, variant != 0) | low);
  const std::string spriteKey = o.Text("sprite", "-");
  // With '-' the sprite field keeps its initial value and the frame is not checked against a frame
  // count. For a sprite of 4 frames, frame 3 passes and frame 4 fails.
  if (spriteKey != "-") {
    int number;
    if (!UseSprite(l.number, spriteKey, number)) return false;
    const int frames = m_sprites[ToLower(spriteKey)].frames;
    if (frame >= frames)
      return Fail(l.number, "frame " + std::to_string(frame) + " of " + spriteKey + ", which has " +
                                std::to_string(frames) + " frames");
    r.sprite = static_cast<std::uint16_t>(number);
  }
  r.frame = static_cast<std::uint16_t>(frame);
  p.link = o.Text("link");
  const std::string id = o.Text("id");
  // Has to come after the last key is asked for, or a valid key would be reported as unknown.
  for (const std::string& key : o.Unused()) return Fail(l.number, "unknown key '" + key + "'");
  // Taken in step with m_objects, so the entry at index i has number i + 1. Run hands the records
  // to the writer in this same order, which the links rely on.
  p.number = m_nextNumber++;
  if (!id.empty()) {
    if (!m_ids.emplace(id, p.number).second) return Fail(l.number, "the id '" + id + "' is used twice");
  }
  m_planeUsed[m_plane] = true;
  m_objects.push_back(std::move(p));
  return true;
}

// Handles one source line by its first word, so l.words must not be empty. 'start', 'layer' and
// 'scroll' may be repeated and the last value wins, while objects and reserves append records.
bool Compiler::Line(const SourceLine& l) {
  const std::string& d = l.words[0];
  const std::size_t n = l.words.size();
  long long a, b;
  auto wantArgs = [&](std::size_t count, const char* form) {
    if (n == count + 1) return true;
    return Fail(l.number, std::string("expected: ") + form);
  };
  if (d == "start") {
    if (!wantArgs(2, "start X Y")) return false;
    if (!ParseInt(l.words[1], a) || !ParseInt(l.words[2], b) || a < 0 || b < 0 || a > kMaxCoordinate ||
        b > kMaxCoordinate)
      return Fail(l.number, "the start point lies in 0 to " + std::to_string(kMaxCoordinate));
    m_hasStart = true;
    m_startX = static_cast<int>(a);
    m_startY = static_cast<int>(b);
  } else if (d == "layer") {
    if (!wantArgs(1, "layer DIGIT")) return false;
    if (!ParseInt(l.words[1], a) || a < 1 || a > 9) return Fail(l.number, "the object layer is a plane digit 1 to 9");
    m_layer = static_cast<int>(a);
  } else if (d == "scroll") {
    double f;
    if (!wantArgs(2, "scroll DIGIT FACTOR")) return false;
    if (!ParseInt(l.words[1], a) || a < 1 || a > 9) return Fail(l.number, "planes are named 1 to 9");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!ParseDouble(l.words[2], f) || !(f >= 0 && f <= 16)) return Fail(l.number, "a scroll factor lies in 0 to 16");
    m_scroll[a - 1] = static_cast<float>(f);
  } else if (d == "sprite") {
    if (n < 2) return Fail(l.number, "expected: sprite KEY ...");
    int number;
    for (std::size_t i = 1; i < n; ++i)
      if (!UseSprite(l.number, l.words[i], number)) return false;
  } else if (d == "type") {
    if (n < 2) return Fail(l.number, "expected: type NAME ...");
    for (std::size_t i = 1; i < n; ++i) {
      if (l.words[i].size() > 63) return Fail(l.number, "type names have 1 to 63 characters");
      UseType(l.words[i]);
    }
  } else if (d == "plane") {
    if (!wantArgs(1, "plane DIGIT")) return false;
    if (!ParseInt(l.words[1], a) || a < 1 || a > 9) return Fail(l.number, "planes are named 1 to 9");
    return EnterPlane(l.number, static_cast<int>(a - 1));
  } else if (d == "object") {
    return Object(l);
  } else if (d == "reserve") {
    if (!wantArgs(1, "reserve COUNT")) return false;
    if (m_plane < 0) return Fail(l.number, "a reserve needs a 'plane' line before it");
    if (m_planeReserved[m_plane]) return Fail(l.number, "the plane has its reserve already");
    if (!ParseInt(l.words[1], a) || a < 1 || a > 60000) return Fail(l.number, "a reserve holds 1 to 60000 records");
    // Each reserve record uses up a number: after two objects, 'reserve 3' takes 3 to 5 and the
    // next object becomes 6.
    for (long long i = 0; i < a; ++i) {
      PendingObject p;
      p.line = l.number;
      p.plane = m_plane;
      p.reserve = true;
      p.number = m_nextNumber++;
      m_objects.push_back(p);
    }
    m_planeUsed[m_plane] = true;
    m_planeReserved[m_plane] = true;
  } else {
    return Fail(l.number, "unknown line '" + d + "' (start layer scroll sprite type plane object reserve)");
  }
  return true;
}

bool Compiler::Run(const std::string& text, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::vector<SourceLine> lines;
  std::string why;
  if (!SplitSource(text, lines, why)) {
    error = m_file + ":" + why;
    return false;
  }
  for (const SourceLine& l : lines)
    if (!Line(l)) {
      error = m_error;
      return false;
    }
  if (!m_hasStart) {
    error = m_file + ": the level has no 'start' line";
    return false;
  }
  if (!PowerUpTypeFirst(error)) return false;
  if (m_types.empty()) m_types.push_back("none");  // the format wants at least one type slot

  vidrane::LevelWriter w;
  w.set_start(m_startX, m_startY);
  // Passed as the digit 1 to 9 from the source, whereas set_scroll and the record calls below take
  // a plane index from 0 to 8.
  w.set_object_layer(m_layer);
  for (int p = 0; p < 9; ++p) w.set_scroll(p, m_scroll[p]);
  for (const std::string& t : m_types) w.add_type(t);
  for (const std::string& key : m_spriteKeys) w.add_sprite_bytes(key, m_sprites[ToLower(key)].file);
  int reserveCount = 0, reservePlane = -1;
  // Sends the current run of reserve records as one call, and does nothing when no run is open. It
  // must run before an object is added and once after the loop, or the run would be written out of
  // order or lost.
  auto flushReserve = [&]() {
    if (reserveCount) w.add_reserve(reservePlane, reserveCount);
    reserveCount = 0;
  };
  for (PendingObject& p : m_objects) {
    if (p.reserve) {
      // Two planes can each end in a reserve with no object between them, so a change of plane
      // also ends the run.
      if (reserveCount && p.plane != reservePlane) flushReserve();
      if (!reserveCount) reservePlane = p.plane;
      ++reserveCount;
      continue;
    }
    flushReserve();
    if (!p.link.empty()) {
      long long n;
      // Ids are tried first, so an id spelled '12' wins over record number 12. Otherwise a number
      // from 0 to the last record number is taken, which may also point to a reserve record.
      auto it = m_ids.find(p.link);
      if (it != m_ids.end())
        p.record.link = static_cast<std::uint16_t>(it->second);
      else if (ParseInt(p.link, n) && n >= 0 && n < m_nextNumber)
        p.record.link = static_cast<std::uint16_t>(n);
      else {
        error = AtLine(m_file, p.line, "the link '" + p.link + "' names no object");
        return false;
      }
    }
    w.add_object(p.plane, p.record);
  }
  flushReserve();
  if (!w.bytes(bytes, error)) {
    error = m_file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

// Adds a check to the compiler's own: the bytes are read back with the Level loader, and a refusal
// counts as failure. bytes may already hold data when this returns false.
bool CompileLevel(const std::string& text, const std::string& file, const std::vector<std::string>& spriteFolders,
                  std::vector<std::uint8_t>& bytes, std::string& error) {
  Compiler c(file, spriteFolders);
  if (!c.Run(text, bytes, error)) return false;
  Level level;
  if (!level.load_bytes(file.c_str(), bytes.data(), bytes.size())) {
    error = file + ": the compiled level does not load: " + level.error();
    return false;
  }
  return true;
}

// Writes one byte per map entry at the entry's index; an entry without a level still takes a byte,
// or the later ones would shift. On failure bytes may hold the entries finished so far, so look at
// the result first.
bool BuildSecretsTable(const std::string& mapIniText, const std::string& levelFolder, std::vector<std::uint8_t>& bytes,
                       std::string& error) {
  IniText ini;
  ini.Parse(mapIniText);
  bytes.clear();
  const std::vector<std::string> entries = ini.List("Mapa.Lista");
  if (entries.empty()) {
    error = "the map ini lists no entries in [Mapa.Lista]";
    return false;
  }
  // Just the count of entries is used here. The values are looked up by the keys "0" to count - 1,
  // so the keys must run without a gap.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const long number = ini.Int("Mapa.Lista", std::to_string(i));
    if (number <= 0) {
      bytes.push_back(0);
      continue;
    }
    const std::string* name = ini.Get("Levels.List", std::to_string(number));
    if (!name) {
      error = "map entry " + std::to_string(i) + ": [Levels.List] has no level " + std::to_string(number);
      return false;
    }
    std::vector<std::uint8_t> file;
    if (!ReadFileBytes(JoinPath(levelFolder, *name + ".lvl"), file, error)) return false;
    Level level;
    if (!level.load_bytes(name->c_str(), file.data(), file.size())) {
      error = level.error();
      return false;
    }
    int secrets = 0;
    // Starts at 1, the number of the first record. Type number 0 means that the record has no
    // type, so there is no name to compare.
    for (int n = 1; n < level.size; ++n) {
      const Lobject& r = level[n];
      if (r.type_number() && r.is_active() && StartsWithNoCase(level.type_name(r.type_number()), "Secret")) ++secrets;
    }
    // An entry is a single byte, so 256 secrets would wrap to 0.
    if (secrets > 255) {
      error = *name + " holds more than 255 secrets";
      return false;
    }
    bytes.push_back(static_cast<std::uint8_t>(secrets));
  }
  return true;
}

}  // namespace ztools
