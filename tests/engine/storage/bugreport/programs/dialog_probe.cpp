// Shows the diagnostics' dialogs on the display it is given, pressing their buttons by
// itself ($ZEMBRA_DIALOG_PRESS), and prints what each gave.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "korvel_Diag.h"
#include "korvel_Dib.h"
#include "korvel_Mail.h"
#include "korvel_ObjectTree.h"
#include "korvel_Tools.h"
#include "platform/clipboard.h"
#include "platform/dialog_controls.h"

int main(int argc, char** argv) {
  // "unreadable": the assertion box with texts that cannot be read.
  if (argc > 1 && std::string(argv[1]) == "unreadable") {
    const auto bad = reinterpret_cast<LPCSTR>(std::uintptr_t{0x10});
    std::printf("assertion answer %d\n", qelAssertBox(bad, bad, bad, bad, bad, bad));
    return 0;
  }
  // "hold": each window stays a while, for screenshots.
  const bool hold = argc > 1 && std::string(argv[1]) == "hold";
  const int answer = qelAssertBox("x == 1", "a check that failed", "dialog_probe", "probe.cpp(1)", "today", "none");
  std::printf("assertion answer %d\n", answer);
  std::printf("object tree %d\n", qelDlgObjectTree());

  const char* title = "Sending message, please wait...";
  {
    qelCWaitWnd wait(nullptr, qelIDD_WAIT, nullptr);
    std::printf("wait window %d\n", wait.m_hWaitWnd ? 1 : 0);
    std::printf("found %d\n", qelFindApplication("wxDialog", title));
    std::printf("enable text %d, missing control %d\n", qelEnableDlgControl(wait.m_hWaitWnd, 1002, 0),
                qelEnableDlgControl(wait.m_hWaitWnd, 4242, 0));
    std::printf("check on a text %d\n", qelSetCheckButton(wait.m_hWaitWnd, 1002, 1));
    if (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  if (HWND dialog = plat::OpenCheckDialog("Check probe")) {
    // 1 where the state before differs from the value as given.
    const int first = qelSetCheckButton(dialog, 1, 1), again = qelSetCheckButton(dialog, 1, 1),
              two = qelSetCheckButton(dialog, 1, 2), clear = qelSetCheckButton(dialog, 1, 0),
              text = qelSetCheckButton(dialog, 2, 1);
    std::printf("check box %d %d %d %d, on the text %d\n", first, again, two, clear, text);
    plat::CloseWaitWindow(dialog);
  }
  std::printf("found after closing %d\n", qelFindApplication("wxDialog", title));

  // 3 by 2, rows from the top.
  const std::vector<unsigned> picture{0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203};
  std::printf("clipboard set %d\n", plat::SetClipboardImage(3, 2, picture) ? 1 : 0);
  if (BITMAPINFOHEADER* dib = GetDIBFromClipboard(nullptr)) {
    BYTE* bits = nullptr;
    GetDIBPointers(dib, nullptr, nullptr, &bits);
    const auto* px = reinterpret_cast<const DWORD*>(bits);
    std::printf("clipboard %ldx%ld top-left %06x bottom-right %06x\n", static_cast<long>(dib->biWidth),
                static_cast<long>(dib->biHeight), static_cast<unsigned>(px[3]), static_cast<unsigned>(px[2]));
    GlobalFreeDIB(dib);
  } else {
    std::printf("clipboard none\n");
  }
  std::fflush(stdout);
  return 0;
}
