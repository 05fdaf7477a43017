/*
 * Loads each labelled sprite once and owns it until FreeAll, after which pointers obtained from
 * Get must not be used.
 */
#include "base/sprite_labels.h"

#include "base/object_manager.h"
#include "vidrane/sprite.h"

void CSpriteLabels::Load(const char* label, const char* key) {
  if (!label || m_sprites.count(label)) return;
  // A null from LoadSprite is stored too, so Get then returns null without reporting the label.
  m_sprites[label] = CTheGame::LoadSprite(key);
}

Sprite* CSpriteLabels::Get(const char* label) const {
  const auto found = label ? m_sprites.find(label) : m_sprites.end();
  if (found == m_sprites.end()) {
    CObjectManager::Fault("blnOK", "UWAGA! sprite label %s was never loaded", label ? label : "(none)");
    return nullptr;
  }
  return found->second;
}

void CSpriteLabels::FreeAll() {
  for (auto& [label, sprite] : m_sprites) delete sprite;
  m_sprites.clear();
}
