/*
 * Maps labels to sound ids and passes playing, stopping and placing on to KezoSoundRuler. Load
 * fills the table and Play resolves a label in it on each call. ReleaseAll is what hands the ids
 * back; the destructor drops only the entries.
 */
#include "base/sound_labels.h"

#include <cstring>
#include <vector>

#include "base/object_manager.h"
#include "sound/sound_ruler.h"

CSoundLabels::CSoundLabels() = default;

CSoundLabels::~CSoundLabels() { DeleteAllHashEntries(m_hash.GetTable()); }

void CSoundLabels::Load(const char* label, const char* key) {
  const SoundId id = KezoSoundRuler::LoadSound(key);
  // The sound was loaded before this test, so a repeated label releases the id just obtained and
  // the table keeps one id per label.
  if (m_hash.Exists(label)) {
    KezoSoundRuler::ReleaseSound(id, 0);
    return;
  }
  m_hash.Set(label, id);
}

int CSoundLabels::Exists(const char* label) { return label && m_hash.Exists(label) ? 1 : 0; }

int CSoundLabels::Play(const char* label, int x, int y, int source, int noRandom, int mode) {
  if (!Exists(label)) {
    CObjectManager::Fault("blnOK", "UWAGA! sound label %s was never loaded: nothing played", label ? label : "(none)");
    return 0;
  }
  return KezoSoundRuler::PlaySound(m_hash.Get(label), x, y, source, mode, noRandom) ? 1 : 0;
}

void CSoundLabels::ReleaseAll() {
  std::vector<int> ids;
  m_hash.IterReset();
  const char* key = nullptr;
  int id = 0;
  while (m_hash.Iter(&key, &id)) ids.push_back(id);
  // The ids were copied out first, so the table walk is over before any sound is released.
  for (int each : ids) KezoSoundRuler::ReleaseSound(each, 0);
  DeleteAllHashEntries(m_hash.GetTable());
}

namespace ObjectSound {
int TakeSource() { return KezoSoundRuler::GiveMeFreeSource(); }
int ReleaseSource(int source) { return KezoSoundRuler::ReleaseSource(source); }
void PlaceSource(int source, int x, int y) { KezoSoundRuler::SetSourcePosition(source, x, y); }
void StopSource(int source) { KezoSoundRuler::StopSource(source); }
}  // namespace ObjectSound
