/*
 * Runs the real game inside a test, tick by tick, with scripted keys. Start enters the data
 * folder, hooks the message boxes, initialises the game and may jump to a level. Play and Run then
 * go through Tick, which turns the wanted keys into key changes, pumps messages and advances the
 * application. Read and Frame give copies of the game's state and picture, and Close shuts down
 * and restores the settings. The game lives in globals, so one Game can run at a time.
 */
#include "scenario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/camera.h"
#include "base/globals.h"
#include "frontend/map.h"
#include "hero/kezo.h"
#include "hostrel/harness.h"
#include "hostrel/hostrel.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/level_load.h"
#include "shell/program_state.h"
#include "shell/slide_show.h"
#include "shell/startup_config.h"
#include "vidrane/video.h"

namespace scenario {

namespace {

// The game whose boxes are recorded, and the reporter that gets them after it.
std::vector<Box>* g_boxes = nullptr;
plat::MessageBoxReporter g_passOn = nullptr;

// Notes the level current when the box appeared, then hands the box to the reporter that was
// installed before.
void RecordBox(const char* caption, const char* text, const char* answer) {
  if (g_boxes) g_boxes->push_back({CurrentLevelName(), text});
  if (g_passOn) g_passOn(caption, text, answer);
}

void StopRecording() {
  if (!g_boxes) return;
  plat::SetMessageBoxReporter(g_passOn);
  g_boxes = nullptr;
  g_passOn = nullptr;
}

}  // namespace

// Known names win; otherwise the whole text must be a decimal number from 1 to 255. "76" gives 76,
// while "76x", "0" and an empty name give -1.
int KeyCode(const std::string& name) {
  static const std::map<std::string, int> kKeys = {
      {"left", 76},  {"right", 82}, {"up", 85},     {"down", 68},   {"jump", 94}, {"punch", 64},
      {"space", 32}, {"enter", 69}, {"escape", 27}, {"f2", 2},      {"f10", 10}};
  if (auto it = kKeys.find(name); it != kKeys.end()) return it->second;
  char* end = nullptr;
  const long code = std::strtol(name.c_str(), &end, 10);
  return (!name.empty() && *end == 0 && code > 0 && code < 256) ? static_cast<int>(code) : -1;
}

// "10-12: left jump" gives ticks 10, 11 and 12 the codes 76 and 94 and makes the length 13. Lines
// for the same tick add up, and unknown words are dropped. "30:" presses nothing but stretches the
// script to 31 ticks, which serves as a wait.
Script::Script(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    int first = 0, last = 0;
    const std::string range = line.substr(0, colon);
    // A single number such as "5" fills only one field, so it becomes a range of one tick.
    if (std::sscanf(range.c_str(), "%d-%d", &first, &last) != 2) last = first = std::atoi(range.c_str());
    std::istringstream words(line.substr(colon + 1));
    std::string word;
    std::vector<int> keys;
    while (words >> word)
      if (int code = KeyCode(word); code > 0) keys.push_back(code);
    for (int t = first; t <= last; ++t) m_keys[t].insert(m_keys[t].end(), keys.begin(), keys.end());
    if (last + 1 > m_length) m_length = last + 1;
  }
}

std::vector<int> Script::KeysAt(int tick) const {
  auto it = m_keys.find(tick);
  return it == m_keys.end() ? std::vector<int>{} : it->second;
}

Game::~Game() {
  if (m_running || m_quit) Close();
  // Also needed when Start failed after hooking the boxes: Close is skipped then, and g_boxes
  // would keep pointing into this destroyed object.
  StopRecordingBoxes();
}

void Game::StopRecordingBoxes() {
  // Only the game that owns the current recording may end it; a later Start may have taken it
  // over.
  if (g_boxes == &m_boxes) StopRecording();
}

bool Game::Start(const std::string& level, const std::string& dataFolder) {
  m_oldFolder = plat::CurrentFolder();
  const std::string folder = dataFolder.empty() ? std::string(ZEMBRA_DATA_DIR) : dataFolder;
  if (!plat::ChangeFolder(folder)) return false;
  // Any earlier recording is unhooked first. Otherwise the reporter saved below would be RecordBox
  // itself, and each box would call it without end.
  StopRecording();
  m_boxes.clear();
  g_boxes = &m_boxes;
  g_passOn = plat::SetMessageBoxReporter(RecordBox);
  Eem::set_every_read(true);
  // The sound's clock follows the ticks too, even with an audio device present.
  plat::SetSoundClock(plat::SoundClock::Caller);
  ResetProgramState();
  ConfigureDataVolumes();
  if (!InitGame()) return false;
  m_running = true;
  Video::set_low_detail_level(m_transitions ? 0 : 1);
  if (!m_intro) SkipIntro();
  PumpMessages();
  // The first frame: the game's start shows before any tick.
  Video::max_frame_rate = 0;
  g_lpKezoApp->Draw();
  // The level is requested through globals, so one tick is run for the game to act on the request.
  // This needs m_running to be set already.
  if (!level.empty() && g_lpMap) {
    g_lpMap->m_nCurrentEntry = g_lpMap->EntryOf(level);
    g_fMenuMode = 0;
    fLevelNext = 1;
    Run(1);
  }
  m_scriptTick = 0;
  return true;
}

// keys is the full set wanted down in this tick, and only differences are fed. With 76 held and
// {76, 94} wanted, just 94 goes down; an empty list then releases both.
void Game::Tick(const std::vector<int>& keys) {
  for (int code : m_held)
    if (std::find(keys.begin(), keys.end(), code) == keys.end()) hostrel_harness::feed_key(code, false);
  for (int code : keys)
    if (std::find(m_held.begin(), m_held.end(), code) == m_held.end()) hostrel_harness::feed_key(code, true);
  m_held = keys;
  if (!PumpMessages()) {
    m_running = false;
    m_quit = true;  // the game asked to end: Close still shuts it down
    return;
  }
  if (g_lpKezoApp) g_lpKezoApp->Tick();
}

void Game::Play(const Script& script) {
  // Script ticks count from 0 on each call, and a quit ends the loop early.
  for (int t = 0; t < script.Length() && m_running; ++t) Tick(script.KeysAt(t));
  m_scriptTick += script.Length();
}

void Game::Run(int ticks) {
  for (int t = 0; t < ticks && m_running; ++t) Tick({});
}

State Game::Read() const {
  State s{};
  // Menu mode takes precedence over map mode. Objects that do not exist yet read as zero positions
  // below.
  s.mode = g_fMenuMode ? Mode::Menu : (g_lpKezoApp && g_lpKezoApp->m_fMapMode) ? Mode::Map : Mode::Game;
  s.level = CurrentLevelName();
  s.cameraX = g_lpCamera ? g_lpCamera->ViewLeft() : 0.0;
  s.cameraY = g_lpCamera ? g_lpCamera->ViewTop() : 0.0;
  s.ticks = g_nTickCount;
  s.heroX = g_lpKezo ? g_lpKezo->dX : 0.0;
  s.heroY = g_lpKezo ? g_lpKezo->dY : 0.0;
  for (int i = 0; i < CTheGame::nIloscRun; ++i) {
    const RunEntry& e = CTheGame::tabRun[i];
    // Empty slots are skipped, so the result can hold fewer entries than nIloscRun.
    if (!e.lpObject) continue;
    s.objects.push_back({e.lpObject->GetFlags(), e.lpObject->GetLevelId(), e.lpObject->GetX(), e.lpObject->GetY(),
                         e.Prior});
  }
  return s;
}

void Game::Draw() {
  // Frames as fast as they are drawn: the game's cap of 35 a second (set again by each
  // start of the application object) would make every test run at the game's own pace.
  Video::max_frame_rate = 0;
  if (m_running && g_lpKezoApp) g_lpKezoApp->Draw();
}

std::vector<std::uint32_t> Game::Frame() {
  Draw();
  const std::uint32_t* pixels = Video::shown_frame();
  // The pixels are copied, so a caller can compare this frame with a later one.
  return std::vector<std::uint32_t>(pixels, pixels + Video::width * Video::height);
}

bool Game::SaveFrame(const std::string& path) {
  // Draws afresh so that the saved picture is current; the returned copy is not needed.
  Frame();
  return Video::save_frame(path.c_str());
}

int Game::Close() {
  if (!m_running && !m_quit) return g_nExitCode;
  // Held keys are released first, so none stays down for a game started later in the process.
  for (int code : m_held) hostrel_harness::feed_key(code, false);
  m_held.clear();
  // If Tick already took the quit message, the close request and the main loop are skipped and
  // only the shutdown remains.
  if (m_running) {
    win::PostMessage(g_hMainWindow, win::WM_CLOSE, 0, 0);
    MainLoop();
  }
  m_quit = false;
  Shutdown();
  m_running = false;
  Eem::set_every_read(false);
  Video::set_low_detail_level(0);
  if (!m_oldFolder.empty()) plat::ChangeFolder(m_oldFolder);
  StopRecordingBoxes();
  return g_nExitCode;
}

}  // namespace scenario
