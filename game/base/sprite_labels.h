// CSpriteLabels: the sprites a manager loads for its kind, kept under labels
// ("EagleSprFlyLeft" for the sprite "sprEagleFlyLeft") and owned by the table. Instances
// look a label up when they change sprite; a label that was never loaded gives null
// (reported once per level).
#pragma once
#include <map>
#include <string>

class Sprite;

class CSpriteLabels {
 public:
  CSpriteLabels() = default;
  ~CSpriteLabels() { FreeAll(); }
  CSpriteLabels(const CSpriteLabels&) = delete;
  CSpriteLabels& operator=(const CSpriteLabels&) = delete;

  // Loads the sprite key under label (a label present already keeps its first sprite).
  void Load(const char* label, const char* key);
  Sprite* Get(const char* label) const;
  int Size() const { return static_cast<int>(m_sprites.size()); }
  // Destroys every sprite and forgets the labels.
  void FreeAll();

 private:
  std::map<std::string, Sprite*> m_sprites;
};
