// The game step's input dispatch: keys and joystick buttons to the hero's actions, and the
// demo input bits of the step.
#include "base/globals.h"
#include "hero/kezo.h"
#include "hostrel/hostrel.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/video.h"

namespace {

enum Key { kLeft = 76, kRight = 82, kUp = 85, kDown = 68, kJump = 94, kPunch = 64, kFire2 = 32, kDetail = 2,
           kRelease = 10 };

// Held: pressed or struck on the keyboard, or on any joystick.
bool KeyHeld(int key) { return Kbd::press(key) || Kbd::struck(key); }
bool JoyHeld(int button) { return Joy::press(-1, button) || Joy::struck(-1, button); }
bool Held(int key, int button) { return KeyHeld(key) || JoyHeld(button); }
bool Struck(int key, int button) { return Kbd::struck(key) || Joy::struck(-1, button); }

}  // namespace

// Turning comes first, then attacks, movement and fire, so the kicks below test the direction
// after a turn. Without a hero nothing is read and no input bit is set.
void CKezoApp::HandleKeys() {
  CKezo* hero = g_lpKezo;
  if (!hero) return;
  const bool punch = Held(kPunch, g_nJoyPunch);
  // Both halves must come from one kind of device: the right key with the joystick's punch does
  // not turn the hero.
  if ((KeyHeld(kPunch) && KeyHeld(kRight)) || (JoyHeld(g_nJoyPunch) && JoyHeld(g_nJoyRight)))
    if (hero->fFacingLeft) hero->Flip();
  if ((KeyHeld(kPunch) && KeyHeld(kLeft)) || (JoyHeld(g_nJoyPunch) && JoyHeld(g_nJoyLeft)))
    if (!hero->fFacingLeft) hero->Flip();
  if (Held(kUp, g_nJoyUp) && punch) hero->HighKick();
  // A kick needs the hero to face that way already. The direction must be pressed, not merely
  // struck, and the keyboard's direction also accepts the joystick's punch.
  if ((Kbd::press(kLeft) && punch) || (Joy::press(-1, g_nJoyLeft) && JoyHeld(g_nJoyPunch)))
    if (hero->fFacingLeft) hero->Kick();
  if ((Kbd::press(kRight) && punch) || (Joy::press(-1, g_nJoyRight) && JoyHeld(g_nJoyPunch)))
    if (!hero->fFacingLeft) hero->Kick();
  if (Held(kDown, g_nJoyDown) && punch) hero->DownAttack();
  if (Held(kLeft, g_nJoyLeft)) {
    // A strike adds its own bit to the held one: the step that strikes left stores 0x80 | 0x01 =
    // 0x81, later held steps 0x01.
    if (Struck(kLeft, g_nJoyLeft)) {
      hero->HistoryLeft();
      g_nInputWord |= 0x80;
    }
    hero->WalkLeft();
    g_nInputWord |= 0x01;
  }
  if (Held(kRight, g_nJoyRight)) {
    if (Struck(kRight, g_nJoyRight)) {
      hero->HistoryRight();
      g_nInputWord |= 0x100;
    }
    hero->WalkRight();
    g_nInputWord |= 0x02;
  }
  // Kept for LeaveCannon further down, which runs after climbing, jumping and fire.
  const bool upStruck = Struck(kUp, g_nJoyUp);
  if (upStruck) {
    hero->HistoryUp();
    g_nInputWord |= 0x200;
  }
  if (Kbd::is(kUp) || Joy::is(-1, g_nJoyUp)) {
    hero->Climb();
    g_nInputWord |= 0x04;
  }
  if (Held(kJump, g_nJoyJump)) {
    if (Struck(kJump, g_nJoyJump)) {
      hero->HistoryJump();
      hero->OnJumpKeyStruck();
      g_nInputWord |= 0x1000;
    }
    hero->OnJumpKey();
    g_nInputWord |= 0x20;
  }
  if (Held(kDown, g_nJoyDown)) {
    if (Struck(kDown, g_nJoyDown)) {
      hero->HistoryDown();
      g_nInputWord |= 0x400;
    }
    hero->Crouch();
    g_nInputWord |= 0x08;
  }
  const bool fire2 = KeyHeld(kFire2);
  const bool punchFire = KeyHeld(kPunch) || JoyHeld(g_nJoyPunch);
  if (fire2 || punchFire) {
    // Sequences are checked after the step's History calls, and only when kFire2 is struck; a
    // punch alone fires without the check.
    if (Kbd::struck(kFire2)) {
      hero->CheckKeySequences();
      g_nInputWord |= 0x800;
    }
    if (punchFire) hero->Fire();
    g_nInputWord |= 0x10;
  }
  if (upStruck) hero->LeaveCannon();
  // Both switches are ignored while the keyboard's jump or punch is held; joystick buttons do not
  // block them.
  if (!KeyHeld(kJump) && !KeyHeld(kPunch)) {
    if (Kbd::struck(kDetail)) {
      Video::set_low_detail_level(!Video::low_detail_level());
      g_fLowDetails = !g_fLowDetails;
    }
    if (Kbd::struck(kRelease)) g_fReleaseMode4 = 1;
  }
}
