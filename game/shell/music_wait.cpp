/*
 * Waits for a music source to finish while still dispatching the window's messages.
 */
#include "shell/music_wait.h"

#include "platform/window.h"
#include "sound/sound_ruler.h"

bool HandleWindowMessages(void* /*context*/) {
  win::MSG msg;
  while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    if (msg.message == win::WM_QUIT) {
      // PM_REMOVE has already taken WM_QUIT off the queue, so it is posted again with its exit
      // code, which PumpMessages stores.
      win::PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }
  return true;
}

void WaitForMusicToEnd(int source) {
  KezoSoundRuler::WaitWhilePlaying(source, KezoSoundRuler::longest_wait_ms, HandleWindowMessages, nullptr);
}
