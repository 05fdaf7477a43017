// The shadow service's loading from a given ini object, built into the unoptimised release
// program only.
#include "base/shadow.h"
#include "korvel_Ini.h"
#include "vidrane/sprite.h"

CShadow* CShadow::LoadFrom(qelCIni* ini) {
  delete m_lpSprite;
  m_lpSprite = LoadSprite("sprCien");
  ReadSettings(ini);
  return this;
}

void CShadow::ReadSettings(qelCIni* ini) {
  if (!ini) return;
  m_dBaseHeight = static_cast<double>(ini->GetInt("Shadow", "height", 0));
  m_dSpeed = ini->GetFloat("Shadow", "speed", 0.0f);
}
