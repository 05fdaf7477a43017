/*
 * Maps labels to sound ids, so callers load, look up and release sounds by label while
 * KezoSoundRuler holds the samples.
 */
#include "sound/app_sounds.h"

#include <string>
#include <vector>

#include "sound/sound_ruler.h"

qelCHash<const char*, int> g_hashAppSounds(0);

void ReleaseAppSounds() {
  std::vector<std::string> labels;
  const char* label = nullptr;
  int sound = 0;
  g_hashAppSounds.IterReset();
  while (g_hashAppSounds.Iter(&label, &sound)) {
    KezoSoundRuler::ReleaseSound(sound, 0);
    labels.emplace_back(label);
  }
  // Deletion waits until the walk has ended, so the hash does not change under its own iterator.
  for (const std::string& l : labels) g_hashAppSounds.Delete(l.c_str());
}

void LoadAppSound(const char* label, const char* name) {
  if (g_hashAppSounds.Exists(label)) KezoSoundRuler::ReleaseSound(g_hashAppSounds.Get(label), 0);
  g_hashAppSounds.Set(label, KezoSoundRuler::LoadSound(name));
}

int AppSound(const char* label) {
  return g_hashAppSounds.Exists(label) ? g_hashAppSounds.Get(label) : KezoSoundRuler::no_sound;
}
