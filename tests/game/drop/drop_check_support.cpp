#include "drop_check.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/camera.h"
#include "base/display_requests.h"
#include "base/globals.h"
#include "base/kind_flags.h"
#include "hero/kezo.h"
#include "objects/end_of_level_manager.h"
#include "vidrane/level.h"

namespace drop_check {

namespace {

// The fall onto what lies below may be long and slow (a level's water line holds across
// its whole width); the walk right carries the hero about 120 pixels.
constexpr int kFallTicks = 300;
constexpr int kWalkTicks = 40;
// The game puts the hero back once his immunity has run down from 100 to 30, after the
// lost heart's transition.
constexpr int kBackTicks = 200;
// A transition lasts a few dozen frames.
constexpr int kTransitionFrames = 200;
// Dropped this far above the highest shelf at the drop's x.
constexpr int kAboveShelf = 48;
// The hero's whole body lies below the level's bottom once his feet are this far below it.
constexpr double kBodyHeight = 64.0;
// A shelf's second parameter word: low nibble 15, a wall.
constexpr int kWallNibble = 15;

// The sections of an ini file: key -> value; comments and blank lines skipped.
using Section = std::map<std::string, std::string>;
std::map<std::string, Section> ReadIni(const std::string& path) {
  std::map<std::string, Section> sections;
  std::ifstream in(path);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      current = line.substr(1, line.find(']') - 1);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) sections[current][line.substr(0, eq)] = line.substr(eq + 1);
  }
  return sections;
}

// A shelf record of the objects' plane in use and its box.
struct Shelf {
  int left, right, top;
  bool wall;
};
std::vector<Shelf> Shelves(Level& level) {
  std::vector<Shelf> shelves;
  const int p = level.object_layer - 1;
  if (p < 0 || p >= Level::max_planes) return shelves;
  const Plane& plane = level.plane[p][level.active[p]];
  const int end = std::min(plane.first + plane.count - plane.reserved, level.size);
  for (int n = std::max(plane.first, 1); n < end; ++n) {
    const Lobject& o = level[n];
    const char* type = level.type_name(o.type_number());
    const Frame* f = level.sprites.soper(o.sprite).frame_at(o.frame);
    if (!type || std::string(type).rfind("shelf", 0) != 0 || !f || !f->width || !f->height) continue;
    shelves.push_back({o.x + f->left, o.x + f->right, o.y + f->top, (o.param2 & 0xf) == kWallNibble});
  }
  return shelves;
}

// Above the highest shelf under the drop (the level's highest shelf when none lies under
// it), so that the hero falls onto whatever is there.
double DropHeight(const std::vector<Shelf>& shelves, int x) {
  int under = Level::max_sy, anywhere = Level::max_sy;
  for (const Shelf& s : shelves) {
    anywhere = std::min(anywhere, s.top);
    if (x >= s.left && x < s.right) under = std::min(under, s.top);
  }
  return std::max(0, (under < Level::max_sy ? under : anywhere) - kAboveShelf);
}

// One tick, and the frames the game waits for after it. A frame in a level builds nothing
// into the collision maps (the tick does), so the hero moves the same with or without frames
// between his ticks; but a transition (a teleport, a lost heart, a level switch) runs in the
// frames alone, the ticks waiting for its end, and the hero meets nothing until the frame
// after it has ended it.
void Tick(scenario::Game& game, bool right) {
  static const scenario::Script kRight("0: right");
  if (right)
    game.Play(kRight);
  else
    game.Run(1);
  for (int f = 0; f < kTransitionFrames && game.Running() &&
                  (g_fTransitionRequest || g_fTransitionRunning || g_fTransitionDone);
       ++f)
    game.Draw();
}

// Until the game has put the hero back after a lost heart and restarted the level.
void WaitUntilBack(scenario::Game& game) {
  const CKezo& hero = *g_lpKezo;
  for (int t = 0; t < kBackTicks && game.Running(); ++t) {
    if (!hero.fHit && !hero.fHurt && !g_fRestartLevel && hero.fActive) return;
    Tick(game, false);
  }
}

Drop DropAt(scenario::Game& game, const Result& level, const std::vector<Shelf>& shelves, int x) {
  CKezo& hero = *g_lpKezo;
  // Moved as a teleport moves him (the view jumps after him). He is fed and has his hearts,
  // so that only what he meets can cost him one. The exits are off (their manager's own
  // switch): an exit marker is no floor, and one walked into would end the level.
  hero.dRelocateDX = x - hero.dX;
  hero.dRelocateDY = DropHeight(shelves, x) - hero.dY;
  hero.fRelocate = 1;
  hero.nHearts = 3;
  if (g_lpEndOfLevelManager) g_lpEndOfLevelManager->m_fExitsEnabled = 0;
  Drop drop{x, End::Stayed, false};
  auto landed = [&] { return hero.fOnGround && !hero.fInAir; };
  // One tick; true when it ended the drop.
  auto ended = [&](bool right) {
    hero.dFood = hero.dFoodMax;
    Tick(game, right);
    if (hero.fHit) {
      drop.end = End::Hit;
      drop.hole = hero.o_lpPotwor && (hero.o_lpPotwor->GetFlags() & kKindHole);
      WaitUntilBack(game);
    } else if (hero.dY > level.bottom + kBodyHeight) {
      drop.end = End::Fell;
    } else {
      return !game.Running();
    }
    return true;
  };
  // The fall onto what lies below, the walk, and the fall from where the walk left him.
  if (ended(false)) return drop;
  for (int t = 0; t < kFallTicks && !landed(); ++t)
    if (ended(false)) return drop;
  for (int t = 0; t < kWalkTicks; ++t)
    if (ended(true)) return drop;
  for (int t = 0; t < kFallTicks && !landed(); ++t)
    if (ended(false)) return drop;
  return drop;
}

}  // namespace

std::vector<MapLevel> MapLevels() {
  auto ini = ReadIni(std::string(ZEMBRA_SOURCE_DIR) + "/data/ini/Mapa.ini");
  const Section& list = ini["Levels.List"];
  const Section& graph = ini["Levels.Describe"];
  std::vector<int> queue;
  for (const auto& [entry, level] : ini["Mapa.Lista"])
    if (std::atoi(entry.c_str()) != 0) queue.push_back(std::atoi(level.c_str()));
  std::sort(queue.begin(), queue.end());
  std::vector<MapLevel> levels;
  std::set<int> seen;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const int number = queue[i];
    if (number == 0 || !seen.insert(number).second) continue;
    const auto name = list.find(std::to_string(number));
    // Names holding "Map" are maps.
    if (name != list.end() && name->second.find("Map") == std::string::npos &&
        name->second.find("MAP") == std::string::npos)
      levels.push_back({number, name->second});
    // Every exit of the level ("LEVEL:ENTRANCE:EXIT") leads on to "LEVEL:ENTRANCE".
    const std::string prefix = std::to_string(number) + ":";
    for (const auto& [exit, target] : graph)
      if (exit.rfind(prefix, 0) == 0) queue.push_back(std::atoi(target.c_str()));
  }
  return levels;
}

std::vector<int> Result::Fell() const {
  std::vector<int> xs;
  for (const Drop& d : drops)
    if (d.end == End::Fell) xs.push_back(d.x);
  return xs;
}

std::vector<int> Result::Holes() const {
  std::vector<int> xs;
  for (const Drop& d : drops)
    if (d.end == End::Hit && d.hole) xs.push_back(d.x);
  return xs;
}

bool Load(scenario::Game& game, const MapLevel& level) {
  if (game.Running() && level.number > 0) {
    g_nLevel = level.number;
    g_nEntrance = 0;
    fLevelNext = 1;
    Tick(game, false);
  } else {
    if (game.Running()) game.Close();
    if (!game.Start(level.name)) return false;
  }
  return game.Running() && g_lpLevel && g_lpKezo && g_lpCamera && game.Read().level == level.name;
}

Result Check(scenario::Game& game) {
  Result result;
  result.bottom = g_lpCamera->m_dLevelBottom;
  result.span = g_lpCamera->m_dLevelRight;
  // Where the level has a wall at its right end, the level ends there: ground that juts out
  // beyond it is no part of the level, and no hero gets onto it.
  const std::vector<Shelf> shelves = Shelves(*g_lpLevel);
  bool endWall = false;
  for (const Shelf& s : shelves)
    if (s.wall && (!endWall || s.left > result.span)) {
      result.span = s.left;
      endWall = true;
    }
  for (int x = kFirstDrop; x < result.span && game.Running(); x += kDropStep)
    result.drops.push_back(DropAt(game, result, shelves, x));
  return result;
}

std::string Ranges(const std::vector<int>& xs) {
  std::ostringstream out;
  for (std::size_t i = 0; i < xs.size();) {
    std::size_t j = i;
    while (j + 1 < xs.size() && xs[j + 1] - xs[j] == kDropStep) ++j;
    out << (i ? ", " : "") << xs[i];
    if (j > i) out << "-" << xs[j];
    i = j + 1;
  }
  return out.str();
}

}  // namespace drop_check
