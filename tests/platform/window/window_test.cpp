/*
 * Checks the window layer through what a window procedure is told and what the query calls answer.
 * A recording class logs each message with its parameters and the window active at that moment,
 * and tests compare that log with an expected order. Some messages arrive during the call itself,
 * as in creating, showing and destroying; posted ones arrive only when PumpMessages runs. The
 * record is shared by all tests, so each one that reads it clears it first, in the fixture or by
 * hand.
 */
#include "platform/window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/process.h"
#include "window_test_env.h"

using namespace win;
using window_test::PumpMessages;
using window_test::SeenIds;
using window_test::SeenMessages;

namespace {

// Registers a fresh recording class for each test and leaves creation to the test, so that
// WM_CREATE can be observed too.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_class = window_test::RegisterRecordingClass();
    SeenMessages().clear();
  }
  void TearDown() override {
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    PumpMessages();
    // A class cannot be unregistered while it has windows, so this also fails if a test leaves one
    // behind.
    EXPECT_TRUE(UnregisterClass(m_class.c_str(), GetModuleHandle(nullptr)));
  }
  // Keeps the handle in m_hwnd so that TearDown can destroy the window; a second call in the same
  // test would lose the first one.
  HWND Create(LPVOID param = nullptr) {
    m_hwnd = CreateWindow(m_class.c_str(), "Test Window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                          GetModuleHandle(nullptr), param);
    return m_hwnd;
  }

  std::string m_class;
  HWND m_hwnd = nullptr;
};

TEST_F(WindowTest, CreationShowingAndDestructionReachTheProcedureInOrder) {
  int tag = 0;
  ASSERT_NE(Create(&tag), nullptr);
  ASSERT_EQ(SeenIds(), std::vector<UINT>{WM_CREATE});
  // The address of a local serves as a unique value, to prove that the creation parameter arrives
  // unchanged.
  EXPECT_EQ(SeenMessages()[0].createParam, &tag);
  EXPECT_EQ(SeenMessages()[0].createdName, "Test Window");
  EXPECT_EQ(GetActiveWindow(), nullptr);  // created hidden, not yet active

  ShowWindow(m_hwnd, SW_SHOWDEFAULT);
  EXPECT_TRUE(UpdateWindow(m_hwnd));
  EXPECT_EQ(GetActiveWindow(), m_hwnd);
  EXPECT_EQ(GetForegroundWindow(), m_hwnd);
  EXPECT_NE(GetWindowLong(m_hwnd, GWL_STYLE) & WS_VISIBLE, 0);

  EXPECT_TRUE(DestroyWindow(m_hwnd));
  // After WM_CREATE come three messages from showing the window, then four from destroying it:
  // deactivation has to be complete before WM_DESTROY.
  std::vector<UINT> expected{WM_CREATE,   WM_ACTIVATEAPP, WM_ACTIVATE,  WM_SETFOCUS,
                             WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_DESTROY};
  ASSERT_EQ(SeenIds(), expected);
  const auto& seen = SeenMessages();
  EXPECT_EQ(seen[1].wParam, 1u);
  EXPECT_EQ(seen[2].wParam, WA_ACTIVE);
  EXPECT_EQ(seen[2].activeThen, m_hwnd);  // already active while told so
  EXPECT_EQ(seen[4].wParam, WA_INACTIVE);
  EXPECT_EQ(seen[5].wParam, 0u);
  // By the time of WM_DESTROY no window is active any more.
  EXPECT_EQ(seen[7].activeThen, nullptr);

  EXPECT_FALSE(IsWindow(m_hwnd));
  EXPECT_EQ(GetWindowLong(m_hwnd, GWL_STYLE), 0);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(DestroyWindow(m_hwnd));
  // From here the handle is stale. Sending to it or dispatching a message for it must return 0
  // without reaching the procedure, so the record has to stay empty.
  SeenMessages().clear();
  EXPECT_EQ(SendMessage(m_hwnd, WM_USER, 0, 0), 0);
  MSG stale{m_hwnd, WM_USER, 0, 0, 0};
  EXPECT_EQ(DispatchMessage(&stale), 0);
  EXPECT_TRUE(SeenMessages().empty());
}

TEST_F(WindowTest, MessagesPostedBeforeTheQuitAreDispatchedFirst) {
  ASSERT_NE(Create(), nullptr);
  SeenMessages().clear();
  PostMessage(m_hwnd, WM_USER + 1, 11, 0);
  // The quit is posted between two messages but held back until the queue is empty, so the one
  // posted after it is still delivered.
  PostQuitMessage(7);
  PostMessage(m_hwnd, WM_USER + 2, 22, 0);
  int exitCode = -1;
  // False means that the quit was met; its code, 7, comes back through the pointer.
  EXPECT_FALSE(PumpMessages(&exitCode));
  EXPECT_EQ(exitCode, 7);
  EXPECT_EQ(SeenIds(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_TRUE(PumpMessages());  // the quit was taken once
}

TEST_F(WindowTest, DefaultProcedureTurnsCloseIntoDestroy) {
  ASSERT_NE(Create(), nullptr);
  ShowWindow(m_hwnd, SW_SHOWNORMAL);
  SeenMessages().clear();
  PostMessage(m_hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpMessages());
  EXPECT_EQ(SeenIds().front(), static_cast<UINT>(WM_CLOSE));
  // Only the two ends are checked, since the deactivation messages lie between them.
  EXPECT_EQ(SeenIds().back(), static_cast<UINT>(WM_DESTROY));
  EXPECT_FALSE(IsWindow(m_hwnd));
}

// Records like the normal procedure but answers WM_CREATE with -1, which makes CreateWindow fail.
LRESULT RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  window_test::RecordingProc(hwnd, message, wParam, lParam);
  return message == WM_CREATE ? -1 : 0;
}

TEST(WindowCreation, RefusedCreationDestroysTheWindowAgain) {
  std::string cls = window_test::RegisterRecordingClass(&RefusingProc);
  SeenMessages().clear();
  HWND hwnd = CreateWindow(cls.c_str(), "Refused", WS_POPUP | WS_VISIBLE, 10, 10, 320, 200, nullptr,
                           nullptr, nullptr, nullptr);
  EXPECT_EQ(hwnd, nullptr);
  // Although the style asks for a visible window, no activation messages appear: the refusal comes
  // before the window is shown.
  EXPECT_EQ(SeenIds(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
  EXPECT_TRUE(UnregisterClass(cls.c_str(), nullptr));
}

TEST(WindowCreation, ClassErrors) {
  std::string cls = window_test::RegisterRecordingClass();
  WNDCLASS again{};
  again.lpfnWndProc = &window_test::RecordingProc;
  // The same name as the class just registered, which is what makes the second registration fail.
  again.lpszClassName = cls.c_str();
  EXPECT_EQ(RegisterClass(&again), 0);
  EXPECT_EQ(plat::LastError(), ERROR_CLASS_ALREADY_EXISTS);

  EXPECT_EQ(
      CreateWindow("NoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
      nullptr);

  HWND hwnd =
      CreateWindow(cls.c_str(), "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // Refused while the window exists; after DestroyWindow the same call succeeds once, and then
  // fails because the class is gone.
  EXPECT_FALSE(UnregisterClass(cls.c_str(), nullptr));
  EXPECT_EQ(plat::LastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass(cls.c_str(), nullptr));
  EXPECT_FALSE(UnregisterClass(cls.c_str(), nullptr));
}

TEST_F(WindowTest, MinimisingDeactivatesAndRestoringActivates) {
  ASSERT_NE(Create(), nullptr);
  ShowWindow(m_hwnd, SW_SHOWNORMAL);
  SeenMessages().clear();

  // ShowWindow returns whether the window was visible before the call, not whether the call
  // worked.
  EXPECT_TRUE(ShowWindow(m_hwnd, SW_MINIMIZE));
  EXPECT_TRUE(IsIconic(m_hwnd));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  ASSERT_EQ(SeenIds(), (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
  // The low word of wParam holds the activation state and the high word the minimised flag, so an
  // inactive, minimised window gives 0x10000.
  EXPECT_EQ(SeenMessages()[0].wParam, WA_INACTIVE | 0x10000u);  // minimised flag in the high word

  SeenMessages().clear();
  // With no popup open, the window has to be returned as its own last active popup; otherwise the
  // restore would miss it.
  ShowWindow(GetLastActivePopup(m_hwnd), SW_RESTORE);
  EXPECT_FALSE(IsIconic(m_hwnd));
  EXPECT_EQ(GetForegroundWindow(), m_hwnd);
  EXPECT_EQ(SeenIds(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));

  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(m_hwnd, &pid), 0u);
  EXPECT_EQ(pid, static_cast<DWORD>(getpid()));
  EXPECT_EQ(GetWindowThreadProcessId(nullptr, &pid), 0u);
  // pid still held this process's id, so the failed call must have reset it to 0.
  EXPECT_EQ(pid, 0u);
}

TEST_F(WindowTest, FindWindowFindsTheWindowOfThisProcessByClassAndTitle) {
  ASSERT_NE(Create(), nullptr);
  EXPECT_EQ(FindWindow(m_class.c_str(), "Test Window"), m_hwnd);
  // The class matches here, so it is the title alone that rules the window out.
  EXPECT_EQ(FindWindow(m_class.c_str(), "Other Title"), nullptr);
  DestroyWindow(m_hwnd);
  EXPECT_EQ(FindWindow(m_class.c_str(), "Test Window"), nullptr);
}

// ShowCursor returns the new counter. Two hides and two shows take it from 0 through -1, -2 and -1
// back to 0, leaving it as it was for other tests.
TEST(WindowSystem, CursorCounterAndScreenSaverFlag) {
  EXPECT_EQ(ShowCursor(0), -1);
  EXPECT_EQ(ShowCursor(0), -2);
  EXPECT_EQ(ShowCursor(1), -1);
  EXPECT_EQ(ShowCursor(1), 0);

  // Neither start value is a valid flag, so a call that succeeds without writing its result is
  // noticed.
  BOOL old = -1, now = -1;
  EXPECT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVERRUNNING, 1, &old, 0));
  EXPECT_EQ(old, 0);
  EXPECT_TRUE(SystemParametersInfo(SPI_GETSCREENSAVERRUNNING, 0, &now, 0));
  EXPECT_EQ(now, 1);
  // Clears the flag again, and the old value shows that the first call really stored 1.
  EXPECT_TRUE(SystemParametersInfo(SPI_SETSCREENSAVERRUNNING, 0, &old, 0));
  EXPECT_EQ(old, 1);
}

// EXPECT_DEATH runs the call in a child process, so the test program survives it, and matches the
// pattern against the child's error output. The first pattern also requires the source file and a
// line number in parentheses.
TEST(WindowSystemDeathTest, UnsupportedCallsFailLoudlyWithTheirPlace) {
  EXPECT_DEATH(GetStockObject(5), "window_class.cpp\\([0-9]+\\): unsupported platform call");
  EXPECT_DEATH(SystemParametersInfo(0x0010, 0, nullptr, 0), "unsupported platform call");
}

}  // namespace
