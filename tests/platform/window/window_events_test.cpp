// System events injected into SDL's queue come out of a peek as messages.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl_window.h"
#include "platform/window.h"
#include "window_test_env.h"

using namespace win;
using window_test::PumpMessages;
using window_test::SeenIds;
using window_test::SeenMessages;

namespace {

// Gives each test a shown, active window of a recording class and an empty message record. Tests
// push SDL events addressed to that window, pump, and then compare what the window procedure saw.
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_class = window_test::RegisterRecordingClass();
    m_hwnd = CreateWindow(m_class.c_str(), "Events", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                          CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    PumpMessages();
    // Creating and showing the window already sent messages; dropping them leaves only those
    // caused by the test's own events.
    SeenMessages().clear();
  }
  void TearDown() override {
    // The close and quit tests leave the window already destroyed.
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    PumpMessages();
    UnregisterClass(m_class.c_str(), nullptr);
  }
  // Window and key events name their target by SDL's id, so it is looked up from the handle for
  // each event.
  Uint32 SdlId() { return SDL_GetWindowID(plat::SdlWindowOf(m_hwnd)); }
  void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SdlId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SdlId();
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  std::string m_class;
  HWND m_hwnd = nullptr;
};

// Each pushed key must give one WM_KEYDOWN, in the order pushed. Left and right Shift share one
// code, and letters use the upper case character: SDLK_j is 0x6A in SDL but 0x4A here.
TEST_F(WindowEventsTest, KeysBecomeKeyMessagesWithVirtualKeyCodes) {
  EXPECT_EQ(plat::WindowOfSdl(plat::SdlWindowOf(m_hwnd)), m_hwnd);
  struct Case {
    SDL_Keycode sym;
    UINT vk;
  } cases[] = {{SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT},
               {SDLK_j, 0x4A},          {SDLK_q, 0x51},
               {SDLK_z, 0x5A},          {SDLK_5, 0x35},
               {SDLK_F2, VK_F1 + 1},    {SDLK_LEFT, VK_LEFT},
               {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_7, VK_NUMPAD0 + 7}};
  for (const Case& c : cases) PushKey(SDL_KEYDOWN, c.sym);
  PushKey(SDL_KEYDOWN, SDLK_WWW);  // no virtual-key code: no message
  PumpMessages();
  // One message per table entry: this also proves that the extra key pushed last gave none. It is
  // an ASSERT because the loop below indexes the record by case.
  ASSERT_EQ(SeenMessages().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(SeenMessages()[i].message, static_cast<UINT>(WM_KEYDOWN)) << i;
    EXPECT_EQ(SeenMessages()[i].wParam, cases[i].vk) << i;
    // The low 16 bits of lParam hold the repeat count.
    EXPECT_EQ(SeenMessages()[i].lParam & 0xFFFF, 1) << "repeat count of case " << i;
  }
}

TEST_F(WindowEventsTest, RepeatReleaseAndTranslatedCharacters) {
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, true);
  PushKey(SDL_KEYUP, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDLK_a);
  PumpMessages();
  ASSERT_EQ(SeenIds(),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN}))
      << "Escape gives a character, 'a' does not";
  const auto& seen = SeenMessages();
  EXPECT_EQ(seen[1].wParam, 27u);
  // Bit 30 tells whether the key was down before and bit 31 whether it is being released. A first
  // press has neither (0), a repeat has bit 30 (1), and a release has both (3).
  EXPECT_EQ(seen[0].lParam >> 30 & 3, 0);  // first press
  EXPECT_EQ(seen[2].lParam >> 30 & 3, 1);  // held: was already down
  EXPECT_EQ(seen[4].lParam >> 30 & 3, 3);  // released
}

TEST_F(WindowEventsTest, FocusAndMinimiseEventsChangeActivation) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpMessages();
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  // Losing focus tells the window before the application; gaining it, below, reverses the two.
  EXPECT_EQ(SeenIds(), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));

  SeenMessages().clear();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  // The second event finds the window already active, so the list below holds one set of messages,
  // not two.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // told twice, activated once
  PumpMessages();
  EXPECT_EQ(GetForegroundWindow(), m_hwnd);
  EXPECT_EQ(SeenIds(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PumpMessages();
  EXPECT_TRUE(IsIconic(m_hwnd));
  // Minimising also takes activation away, without a separate focus event.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PumpMessages();
  EXPECT_FALSE(IsIconic(m_hwnd));
}

TEST_F(WindowEventsTest, CloseButtonBecomesCloseMessage) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PumpMessages();
  // Only the first message is checked, because destroying the window sends more after it.
  EXPECT_EQ(SeenIds().front(), static_cast<UINT>(WM_CLOSE));
  EXPECT_FALSE(IsWindow(m_hwnd));  // the default procedure destroyed it
}

// The quit event carries no window id, yet it has to reach the window as WM_CLOSE.
TEST_F(WindowEventsTest, QuitRequestBecomesCloseMessage) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PumpMessages();
  EXPECT_EQ(SeenIds().front(), static_cast<UINT>(WM_CLOSE));
  EXPECT_FALSE(IsWindow(m_hwnd));
}

struct ObserverLog {
  int events = 0;
};

void CountEvents(const SDL_Event&, void* context) { ++static_cast<ObserverLog*>(context)->events; }

TEST_F(WindowEventsTest, ObserversSeeEveryEventTheyAreAddedFor) {
  ObserverLog log;
  plat::AddSdlEventObserver(&CountEvents, &log);
  // This key gives no window message, as an earlier test shows, so the count proves that observers
  // see the SDL events themselves.
  PushKey(SDL_KEYDOWN, SDLK_WWW);
  PushKey(SDL_KEYUP, SDLK_WWW);
  PumpMessages();
  // Removed with the same function and context pair it was added with. The third key comes after
  // this, so the count stays at 2.
  plat::RemoveSdlEventObserver(&CountEvents, &log);
  PushKey(SDL_KEYDOWN, SDLK_WWW);
  PumpMessages();
  EXPECT_EQ(log.events, 2);
}

}  // namespace
