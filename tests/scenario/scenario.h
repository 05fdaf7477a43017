// The scenario harness: the real game, started headless in this process, driven tick by
// tick from a short key script, its state read back and its frames saved as PNG.
//
//   scenario::Game game;                       // the private test surroundings come first
//   ASSERT_TRUE(game.Start("LA01"));           // a level by name; "" stays in the menu
//   game.Play("5: right\n10-19: jump right");  // key states per tick, see Script
//   scenario::State s = game.Read();           // mode, level, camera, run-list objects
//   game.Boxes();                              // the message boxes answered so far
//   game.SaveFrame("after.png");               // draws one frame and saves it
//   EXPECT_EQ(game.Close(), 0);                // close request, shut-down, exit code
//
// The game runs as the program does (its window, the engine started and the data volumes
// mounted on the window's creation, its settings read and written), in the data folder of
// the build, with the tick timer reporting a due tick at every read and the sound played
// tick by tick (1/35 s a tick, whatever the machine's speed), so that a run is the same
// every time. A frame is drawn only when asked for (Frame, SaveFrame), so that ticks and
// frames interleave the same way on every run. One game at a time in a process.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace scenario {

enum class Mode { Menu, Map, Game };

struct Object {
  int kind;       // the object's kind bits
  int levelId;    // its level-object number
  double x, y;
  int priority;   // its run priority (1000000: parked)
};

// A message box answered while the game ran: the level loaded when it came up, and its text.
struct Box {
  std::string level;
  std::string text;
};

struct State {
  Mode mode;
  std::string level;       // the name of the level loaded last
  double cameraX, cameraY; // the view's top-left corner in the level
  int ticks;               // logic ticks since the game was (re)started
  double heroX, heroY;
  std::vector<Object> objects;  // the run list, in its order
};

// Key states by tick: one line per range of ticks, "FIRST[-LAST]: KEY KEY ...". A key is
// held on every tick of its lines and released on the first tick after them. Keys by
// name: left right up down jump punch space enter escape f2 f10, or a key code number.
// Ticks count from 0 at the first Play after Start. Lines starting with '#' are comments.
class Script {
 public:
  explicit Script(const std::string& text);
  // The key codes held at a tick.
  std::vector<int> KeysAt(int tick) const;
  int Length() const { return m_length; }  // one past the last tick named

 private:
  std::map<int, std::vector<int>> m_keys;
  int m_length = 0;
};

class Game {
 public:
  Game() = default;
  ~Game();  // closes the game if it still runs
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Starts the game on the named level ("" = in the menu), data from dataFolder (the
  // build's data folder by default). False when the game could not start.
  bool Start(const std::string& level, const std::string& dataFolder = "");
  // Before Start: play the intro slide show (skipped by default, so the first tick plays),
  // and show screen transitions (by default every frame is released plain, so that a frame
  // shows what was drawn at once).
  void ShowIntro(bool on) { m_intro = on; }
  void ShowTransitions(bool on) { m_transitions = on; }
  // Runs one tick per tick of the script (or ticks ticks, with no key held).
  void Play(const Script& script);
  void Run(int ticks);
  State Read() const;
  // Draws one frame; the picture shown, 320 x 200 pixels 0xFFRRGGBB.
  std::vector<std::uint32_t> Frame();
  // Draws one frame without copying the picture (for runs that draw thousands).
  void Draw();
  bool SaveFrame(const std::string& path);
  // Sends the close request (unless the game already ended its loop itself), lets the
  // game shut down and returns its exit code.
  int Close();
  bool Running() const { return m_running; }
  // The message boxes answered from Start to Close (each still reaches the engine's log).
  const std::vector<Box>& Boxes() const { return m_boxes; }

 private:
  void Tick(const std::vector<int>& keys);
  void StopRecordingBoxes();
  bool m_running = false;
  bool m_intro = false;
  bool m_transitions = false;
  bool m_quit = false;  // the game's loop ended on its own; not shut down yet
  int m_scriptTick = 0;
  std::vector<int> m_held;
  std::string m_oldFolder;
  std::vector<Box> m_boxes;
};

// The key code of a key name of Script; -1 for an unknown name.
int KeyCode(const std::string& name);

}  // namespace scenario
