/*
 * Takes the text and caption from the banners, or falls back on the bare label and subject when
 * g_lpBanners is null, and logs before opening the box.
 */
#include "frontend/game_message.h"

#include "base/globals.h"
#include "korvel_Diag.h"
#include "platform/msgbox.h"
#include "texts/banners.h"

void ShowGameMessage(const char* label, const std::string& subject) {
  const std::string text = g_lpBanners ? g_lpBanners->Text(label, subject) : std::string(label) + " " + subject;
  const std::string caption = g_lpBanners ? g_lpBanners->Text("MessageTitle") : "MessageTitle";
  qelLOG('W', "message to the player: %s", text.c_str());
  qelMessageBox(text.c_str(), caption.c_str(), win::MB_OK | win::MB_ICONEXCLAMATION);
}
