/*
 * Turns a level's name into its tune and boss tune, loads them under two fixed labels and starts
 * the level's tune in a loop. MusicForLevel only maps names to sound names; ChooseMusic does the
 * loading, and calls ReleaseAppSounds first because it runs again after each new or loaded game.
 */
#include "shell/music_choice.h"

#include <cstring>

#include "base/globals.h"
#include "korvel_Diag.h"
#include "shell/kezo_app.h"
#include "sound/app_sounds.h"
#include "sound/sound_ruler.h"
#include "vidrane/level.h"

namespace {

bool Begins(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

}  // namespace

LevelMusic MusicForLevel(const char* name) {
  LevelMusic music{nullptr, nullptr};
  if (!name) return music;
  // Each test stands on its own; a later match overrides an earlier one.
  if (Begins(name, "LA")) music = {"SndBossLas", "SndLas"};
  if (Begins(name, "PL")) {
    // The length test keeps both indexes inside the string. "PLAZAFO1" has F and O at positions 5
    // and 6 and gets SndJaskinie as its level tune; "PLAZA1" is too short and gets SndPlaza.
    const bool fortress = std::strlen(name) >= 7 && name[5] == 'F' && name[6] == 'O';
    music = fortress ? LevelMusic{"SndBossPlaza", "SndJaskinie"} : LevelMusic{"SndJaskinie", "SndPlaza"};
  }
  if (Begins(name, "RU")) music = {"SndBossRuiny", "SndRuiny"};
  if (Begins(name, "PO")) music = {nullptr, "SndPodziemia"};
  if (Begins(name, "WI")) music = {"SndBossWioska", "SndWioska"};
  if (Begins(name, "TR")) music = {"SndBossSmok", "SndPodziemia"};
  static constexpr struct {
    const char* map;
    const char* tune;
  } kMaps[] = {{"MAPWIOSKA", "SndMapWioska"}, {"MAPLAS", "SndMapLas"},     {"MAPPLAZA", "SndMapPlaza"},
               {"MAPRUINY", "SndMapRuiny"},   {"MAPMAIN", "SndMapMain"}};
  // Unlike the prefixes above, a map name must match whole: "MAPLAS" gets SndMapLas and no boss
  // tune, "MAPLAS2" gets neither.
  for (const auto& m : kMaps)
    if (std::strcmp(name, m.map) == 0) music = {nullptr, m.tune};
  return music;
}

void CKezoApp::ChooseMusic() {
  ReleaseAppSounds();
  LoadAppSound("SndBottleOut", "SndBottleOut");
  LoadAppSound("SndBottleIn", "SndBottleIn");
  const LevelMusic music = MusicForLevel(g_lpLevel ? g_lpLevel->name : nullptr);
  if (music.boss) LoadAppSound(kBossMusicLabel, music.boss);
  if (music.level) LoadAppSound(kLevelMusicLabel, music.level);
  // Asks for the label rather than testing music.level, so a tune that was chosen but not
  // registered also ends here, before AppSound is asked for it.
  const int found = g_hashAppSounds.Exists(kLevelMusicLabel);
  qelCHECK_TEXT(found, "blnOK", "CKezoApp::ChooseMusic: the level has no tune", qelMsgAssertionFailed);
  if (!found) {
    qelLOG('W', "no tune for the level %s", g_lpLevel ? g_lpLevel->name : "(none)");
    return;
  }
  KezoSoundRuler::PlaySound(AppSound(kLevelMusicLabel), static_cast<int>(g_dViewX) + 160, static_cast<int>(g_dViewY) + 100, g_nMusicSource,
                            KezoSoundRuler::mode_loop, 0);
}
