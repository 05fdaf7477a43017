// CSoundLabels: the sound ids a manager loads for its kind, kept under labels ("SnakeSndJump"
// for the sound "SndSnakeJump"), and the one door of the level objects to the sound
// service. Instances look a label up each time they play; a label that was never loaded
// plays nothing (reported once per level).
#pragma once
#include "korvel_Hash.h"

class CSoundLabels {
 public:
  CSoundLabels();
  ~CSoundLabels();
  CSoundLabels(const CSoundLabels&) = delete;
  CSoundLabels& operator=(const CSoundLabels&) = delete;

  // Loads the sound key and keeps its id under label (a label present already keeps its
  // first id and the new one is given back).
  void Load(const char* label, const char* key);
  int Exists(const char* label);
  // Plays the label's sound at (x, y) on source (a random variant unless noRandom), once
  // or, in the service's mode kLoop, until the source is stopped. 1 when it started; 0 for
  // a missing label or a sound that would not play.
  static constexpr int kOnce = 0;
  static constexpr int kLoop = 4;
  int Play(const char* label, int x, int y, int source, int noRandom = 0, int mode = kOnce);
  // Gives every id back to the sound service and forgets the labels.
  void ReleaseAll();
  DWORD Size() const { return m_hash.Size(); }
  qelHashU* Table() const { return m_hash.GetTable(); }

 private:
  qelCHash<const char*, int> m_hash;
};

// The sound service as the level objects use it.
namespace ObjectSound {
int TakeSource();
// 1 when the source was given back.
int ReleaseSource(int source);
void PlaceSource(int source, int x, int y);
void StopSource(int source);
}  // namespace ObjectSound
