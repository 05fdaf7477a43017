/*
 * Ties the shared trigger-marker behaviour to one global counter, g_nSecretsFound, which Init and
 * ResetCount set to zero and which OnTrigger raises by one per trigger.
 */
#include "objects/secret_marker_manager.h"

#include "base/display_requests.h"
#include "base/globals.h"

CSecretMarkerManager::CSecretMarkerManager(Level* level)
    : CTriggerMarkerManager(level, {"SecretMarkerManager", "Secret*", "SndSecretReach", "SprSecretText", 75}) {}

void CSecretMarkerManager::Init() {
  CTriggerMarkerManager::Init();
  g_nSecretsFound = 0;
}

void CSecretMarkerManager::ResetCount() { g_nSecretsFound = 0; }

bool CSecretMarkerManager::MayTrigger() const { return g_fHeartLost == 0; }

void CSecretMarkerManager::OnTrigger() { ++g_nSecretsFound; }
