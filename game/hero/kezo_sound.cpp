// Every hero sound goes through here: a label of the hero's sound table played once on one
// of its sources, a random variant, at a level point (by default the view's origin).
#include "base/globals.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "sound/sound_ruler.h"

namespace {
constexpr int kPlayOnce = 0;
}

void CKezo::PlayLabel(const char* label, int source) {
  PlayLabelAt(label, source, static_cast<int>(g_dViewX), static_cast<int>(g_dViewY));
}

void CKezo::PlayLabelAt(const char* label, int source, int px, int py) {
  if (m_SoundLabels.Find(label) == -1) {
    qelLOG('W', "KEZO - no sound label %s", label);
    return;
  }
  KezoSoundRuler::PlaySound(m_SoundLabels[label], px, py, source, kPlayOnce, 0);
}
