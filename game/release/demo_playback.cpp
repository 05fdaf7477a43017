// Demo playback: a demo file written by the demo recorder is read back, and each recorded
// input word drives one game step in place of the keyboard and joystick. Only the
// unoptimised release configuration carries it; its driver (installed below, as the
// program starts) plays the demo that the engine parameter "Demo\Play" names.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "base/camera.h"
#include "base/globals.h"
#include "base/hud_state.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "hero/kezo.h"
#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "korvel_Par.h"
#include "korvel_VolFile.h"
#include "objects/level_objects.h"
#include "platform/files.h"
#include "shell/demo_play.h"
#include "shell/demo_record.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "shell/level_load.h"
#include "shell/menu_requests.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

enum Bit : int {
  kLeft = 0x1, kRight = 0x2, kUp = 0x4, kDown = 0x8, kFire = 0x10, kJump = 0x20, kLeftStruck = 0x80,
  kRightStruck = 0x100, kUpStruck = 0x200, kDownStruck = 0x400, kSequence = 0x800, kJumpStruck = 0x1000
};

// Reads exactly size bytes; a short read gives false (what came is kept).
bool ReadExactly(qelCVolFile& file, void* out, UINT size) {
  try {
    return file.Read(out, size) == size;
  } catch (CFileException* e) {
    e->Delete();
    return false;
  }
}

bool OpenDemo(qelCVolFile& file, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "demo%d.dm", number);
  std::string temp = plat::TempFolder();
  if (!temp.empty() && temp.back() != '/') temp += '/';
  for (const std::string& path : {temp + name, std::string(name)})
    if (file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return true;
  return false;
}

std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// The hero's actions of one recorded word, in the order the game step takes them; each
// action taken is written into the step's input word again.
void DriveHero(CKezo& hero, int word) {
  const bool fire = word & (kFire | kSequence);
  const bool left = word & (kLeft | kLeftStruck);
  const bool right = word & (kRight | kRightStruck);
  const bool up = word & (kUp | kUpStruck);
  const bool down = word & (kDown | kDownStruck);
  const bool jump = word & (kJump | kJumpStruck);
  if ((fire && right && hero.fFacingLeft) || (fire && left && !hero.fFacingLeft)) hero.Flip();
  if (up && fire) hero.HighKick();
  if (((word & kLeft) && fire && hero.fFacingLeft) || ((word & kRight) && fire && !hero.fFacingLeft)) hero.Kick();
  if (down && fire) hero.DownAttack();
  if (left) {
    if (word & kLeftStruck) {
      hero.HistoryLeft();
      g_nInputWord |= kLeftStruck;
    }
    hero.WalkLeft();
    g_nInputWord |= kLeft;
  }
  if (right) {
    if (word & kRightStruck) {
      hero.HistoryRight();
      g_nInputWord |= kRightStruck;
    }
    hero.WalkRight();
    g_nInputWord |= kRight;
  }
  if (word & kUpStruck) {
    hero.HistoryUp();
    g_nInputWord |= kUpStruck;
  }
  if (word & kUp) {
    hero.Climb();
    g_nInputWord |= kUp;
  }
  if (jump) {
    if (word & kJumpStruck) {
      hero.HistoryJump();
      hero.OnJumpKeyStruck();
      g_nInputWord |= kJumpStruck;
    }
    hero.OnJumpKey();
    g_nInputWord |= kJump;
  }
  if (down) {
    if (word & kDownStruck) {
      hero.HistoryDown();
      g_nInputWord |= kDownStruck;
    }
    hero.Crouch();
    g_nInputWord |= kDown;
  }
  if (fire) {
    if (word & kSequence) {
      hero.CheckKeySequences();
      g_nInputWord |= kSequence;
    }
    hero.Fire();
    g_nInputWord |= kFire;
  }
  if (word & kUpStruck) hero.LeaveCannon();
}

// What a read of a demo file came to.
enum class DemoRead { kWhole, kMissing, kNoName, kNoLength, kCut };

// Reads demo file "demo%d.dm" of the application's demo number into demo n's length, the
// input words and the next level load's name, as ReadDemo says; what a damaged file gives
// before its end is kept there too. What is wrong with the file goes into notes (parts
// joined by "; "), for the caller's one log line.
DemoRead ReadDemoFile(CKezoApp& app, int n, std::string& notes) {
  const int number = app.m_nDemoNumber;
  notes.clear();
  auto note = [&notes](const std::string& text) { notes += (notes.empty() ? "" : "; ") + text; };
  qelCVolFile file;
  if (!OpenDemo(file, number)) return DemoRead::kMissing;
  unsigned char field[4] = {};
  if (!ReadExactly(file, field, 2)) {
    note("it ends before its level name");
    file.Close();
    return DemoRead::kNoName;
  }
  const std::uint32_t nameLength = LittleEndian(field, 2);
  // A name longer than the buffer is cut; the rest is skipped so that the words still line up.
  char name[kDemoLevelNameSize] = {};
  const std::uint32_t kept = nameLength < kDemoLevelNameSize - 1 ? nameLength : kDemoLevelNameSize - 1;
  bool whole = ReadExactly(file, name, kept);
  for (std::uint32_t i = kept; whole && i < nameLength; ++i) whole = ReadExactly(file, field, 1);
  if (nameLength > kept) note("its level name is cut to " + std::to_string(kept) + " characters");
  if (!whole || !ReadExactly(file, field, 4)) {
    note("it ends before its length");
    file.Close();
    return DemoRead::kNoLength;
  }
  std::int64_t steps = static_cast<std::int32_t>(LittleEndian(field, 4));
  if (steps < 0 || steps > kDemoWords) {
    note("it gives " + std::to_string(steps) + " steps, the buffer holds " + std::to_string(kDemoWords));
    steps = steps < 0 ? 0 : kDemoWords;
  }
  app.SetDemoLength(n, static_cast<int>(steps));
  std::memcpy(g_szDemoLevelName, name, sizeof name);
  std::int32_t* words = app.DemoWords();
  DemoRead result = DemoRead::kWhole;
  for (std::int64_t i = 0; words && i < steps; ++i) {
    if (!ReadExactly(file, field, 4)) {
      note("it ends after " + std::to_string(i) + " of its steps");
      result = DemoRead::kCut;
      break;
    }
    words[i] = static_cast<std::int32_t>(LittleEndian(field, 4));
  }
  file.Close();
  return result;
}

// A text with the file's notes after it, in brackets, when there are any.
std::string WithNotes(const std::string& text, const std::string& notes) {
  return notes.empty() ? text : text + " (" + notes + ")";
}

// The demo number "Demo\Play" asks for; 0 for none (or one that is no demo number: said).
int DemoToPlay() {
  qelCPar* parameters = qelCPar::Default();
  const LONG n = parameters ? parameters->GetInt("Demo", "Play", 0) : 0;
  if (n == 0) return 0;
  if (n < 1 || n > kDemoCount) {
    qelLOG('W', "Demo\\Play = %ld is not a demo number of 1 to %d; no demo is played", static_cast<long>(n),
           kDemoCount);
    return 0;
  }
  return static_cast<int>(n);
}

// Installed as the program starts: the driver exists in this configuration only.
[[maybe_unused]] const bool g_fDriverInstalled = [] {
  InstallDemoPlayDriver([](CKezoApp& app) { return app.DemoPlayTick(); });
  return true;
}();

}  // namespace

void CKezoApp::ReadDemo(int n) {
  if (n < 1 || n > kDemoCount) {
    qelLOG('W', "CKezoApp::ReadDemo: demo number %d is not one of 1 to %d", n, kDemoCount);
    return;
  }
  std::string notes;
  const DemoRead read = ReadDemoFile(*this, n, notes);
  if (notes.empty()) return;
  if (read == DemoRead::kWhole)
    qelLOG('W', "demo%d.dm: %s", m_nDemoNumber, notes.c_str());
  else
    qelLOG('E', "demo%d.dm: %s", m_nDemoNumber, notes.c_str());
}

bool CKezoApp::DemoPlayTick() {
  if (!m_fDemoPlay) {
    // Looked at once, when the main menu first takes a tick.
    if (m_fDemoAsked || !g_fMenuMode) return false;
    m_fDemoAsked = 1;
    const int n = DemoToPlay();
    return n != 0 && StartDemoPlayback(n);
  }
  if (g_fMenuMode) {
    // The player opened the menu over the demo: it ends here.
    qelLOG('I', "demo %d left at step %d of %d", m_nDemoNumber, m_nDemoStep, DemoLength(m_nDemoNumber));
    EndDemoPlayback();
    return true;
  }
  // The first word waits for the level's first frame, as a player's first key would.
  if (g_nNumberOfFrame == 0) return true;
  if (m_nDemoStep < DemoLength(m_nDemoNumber)) {
    PlayDemoTick(DemoWords()[m_nDemoStep++]);
    return true;
  }
  qelLOG('I', "demo %d played to its end (%d steps)", m_nDemoNumber, m_nDemoStep);
  EndDemoPlayback();
  return true;
}

bool CKezoApp::StartDemoPlayback(int n) {
  // Nothing of an earlier demo stands in for what this file does not give.
  SetDemoLength(n, 0);
  g_szDemoLevelName[0] = '\0';
  m_nDemoNumber = n;
  std::string notes;
  const DemoRead read = ReadDemoFile(*this, n, notes);
  const char* refusal = nullptr;
  switch (read) {
    case DemoRead::kMissing: refusal = "there is no such file in the temporary folder or the working folder"; break;
    case DemoRead::kNoName:
    case DemoRead::kNoLength:
    case DemoRead::kCut: refusal = "the file is damaged"; break;
    case DemoRead::kWhole:
      if (!g_szDemoLevelName[0])
        refusal = "the file names no level";
      else if (DemoLength(n) == 0)
        refusal = "the file holds no steps";
      break;
  }
  if (refusal) {
    // One line says all that is wrong with the file.
    qelLOG('E', "Demo\\Play: demo%d.dm is not played: %s; the game goes on in the menu", n,
           WithNotes(refusal, notes).c_str());
    g_szDemoLevelName[0] = '\0';
    SetDemoLength(n, 0);
    return false;
  }
  const std::string level = g_szDemoLevelName;
  CloseMenu();
  m_fDemoPlay = 1;
  m_nDemoStep = 0;
  g_nNumberOfFrame = 0;
  // The level as the recording had it at its first step: loaded by name, as a level's
  // switch loads it.
  ReloadLevel();
  if (const std::string unreadable = TakeUnreadableLevel(); !unreadable.empty()) {
    qelLOG('E', "Demo\\Play: demo%d.dm is not played: %s", n,
           WithNotes("its level " + unreadable + " cannot be loaded", notes).c_str());
    EndDemoPlayback();
    return true;
  }
  if (notes.empty())
    qelLOG('I', "playing demo %d: level %s, %d steps", n, level.c_str(), DemoLength(n));
  else
    qelLOG('W', "playing demo %d: level %s, %d steps (demo%d.dm: %s)", n, level.c_str(), DemoLength(n), n,
           notes.c_str());
  return true;
}

void CKezoApp::EndDemoPlayback() {
  m_fDemoPlay = 0;
  m_nDemoStep = 0;
  StartAfreshInMainMenu();
}

void CKezoApp::PlayDemoTick(int inputWord) {
  CTheGame::ClearDisplayList();  // a tick fills the display list anew, as the game's own
  if (g_lpWalker) g_lpWalker->m_fHaltRequest = 1;
  if (g_fRestartLevel) RestartLevel();
  g_nInputWord = 0;
  if (g_nNumberOfFrame != 0 && g_lpKezo) DriveHero(*g_lpKezo, inputWord);
  if (Kbd::struck(2)) {
    Video::set_low_detail_level(!Video::low_detail_level());
    g_fLowDetails = !g_fLowDetails;
  }
  if (Kbd::struck(10)) g_fReleaseMode4 = 1;
  RunLevelObjects();
  // A game over reloads the level: the demo goes on.
  if (g_lpKezo && g_lpLevel && g_lpKezo->CheckGameOver() == 1) {
    g_dViewX = g_lpLevel->start_x;
    g_dViewY = g_lpLevel->start_y;
    g_fRestartLevel = 1;
    g_fTransitionDone = 1;
  }
  if (g_lpKezo && !g_lpKezo->fHit && g_lpCamera) {
    const CameraHero facts = g_lpKezo->CameraFacts();
    g_lpCamera->Follow(g_lpKezo->dX, g_lpKezo->dY, g_lpKezo->fFacingLeft, g_lpKezo->fHit, facts);
    g_lpCamera->Scroll(&g_dCameraX, &g_dCameraY, facts);
    g_dViewX = -g_dCameraX;
    g_dViewY = -g_dCameraY;
  }
  ResetCollisionMapsAtView();
  BuildAroundView();
  if (g_fGoToMap) {
    if (g_lpMap) {
      std::swap(g_lpMap->m_nCurrentEntry, g_lpMap->m_nPreviousEntry);
      g_lpMap->SaveProgress(0, 0);
    }
    UnloadLevel();
    LoadLevel();
    CreateLevelObjects();
    ResetCollisionMaps();
    g_fGoToMap = 0;
  }
}
