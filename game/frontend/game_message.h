// Telling the player about a failure the game goes on from (a damaged level, a game that
// cannot be saved): a message box, its texts from the banner texts ("Banners").
#pragma once
#include <string>

// Shows the banner text of label, its "%s" replaced by subject, under the caption of the
// banner "MessageTitle", with an OK button; the text is also logged.
void ShowGameMessage(const char* label, const std::string& subject);
