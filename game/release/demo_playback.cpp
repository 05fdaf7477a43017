// Demo playback: a demo file written by the demo recorder is read back, and each recorded
// input word drives one game step in place of the keyboard and joystick. Only the
// unoptimised release configuration carries it; nothing in the program starts a playback.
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
#include "korvel_VolFile.h"
#include "objects/level_objects.h"
#include "platform/files.h"
#include "shell/demo_record.h"
#include "shell/frame_draw.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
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

}  // namespace

void CKezoApp::ReadDemo(int n) {
  if (n < 1 || n > kDemoCount) {
    qelLOG('W', "CKezoApp::ReadDemo: demo number %d is not one of 1 to %d", n, kDemoCount);
    return;
  }
  qelCVolFile file;
  if (!OpenDemo(file, m_nDemoNumber)) return;
  unsigned char field[4] = {};
  if (!ReadExactly(file, field, 2)) {
    qelLOG('E', "demo%d.dm: the file ends before its level name", m_nDemoNumber);
    file.Close();
    return;
  }
  const std::uint32_t nameLength = LittleEndian(field, 2);
  // A name longer than the buffer is cut; the rest is skipped so that the words still line up.
  char name[kDemoLevelNameSize] = {};
  const std::uint32_t kept = nameLength < kDemoLevelNameSize - 1 ? nameLength : kDemoLevelNameSize - 1;
  bool whole = ReadExactly(file, name, kept);
  for (std::uint32_t i = kept; whole && i < nameLength; ++i) whole = ReadExactly(file, field, 1);
  if (nameLength > kept) qelLOG('W', "demo%d.dm: the level name is cut to %u characters", m_nDemoNumber, kept);
  if (!whole || !ReadExactly(file, field, 4)) {
    qelLOG('E', "demo%d.dm: the file ends before its length", m_nDemoNumber);
    file.Close();
    return;
  }
  std::int64_t steps = static_cast<std::int32_t>(LittleEndian(field, 4));
  if (steps < 0 || steps > kDemoWords) {
    qelLOG('W', "demo%d.dm: %lld steps, the buffer holds %d", m_nDemoNumber, static_cast<long long>(steps),
           kDemoWords);
    steps = steps < 0 ? 0 : kDemoWords;
  }
  SetDemoLength(n, static_cast<int>(steps));
  std::memcpy(g_szDemoLevelName, name, sizeof name);
  std::int32_t* words = DemoWords();
  for (std::int64_t i = 0; words && i < steps; ++i) {
    if (!ReadExactly(file, field, 4)) {
      qelLOG('W', "demo%d.dm: the file ends after %lld of its steps", m_nDemoNumber, static_cast<long long>(i));
      break;
    }
    words[i] = static_cast<std::int32_t>(LittleEndian(field, 4));
  }
  file.Close();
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
