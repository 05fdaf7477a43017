/*
 * Storage for the shared reader pointers, null until a load sets them, and for the level name,
 * kept as an own copy.
 */
#include "base/level_readers.h"

#include <string>

qelCIni* g_lpIniKezo = nullptr;
qelCIni* g_lpIniStwory = nullptr;
qelCIni* g_lpIniShadow = nullptr;
qelCIni* g_lpIniBoard = nullptr;
qelCIni* g_lpIniNut = nullptr;
qelCIni* g_lpIniFoodIndicator = nullptr;

namespace {
std::string g_strLevelName;
}  // namespace

const char* CurrentLevelName() { return g_strLevelName.c_str(); }

void SetCurrentLevelName(const char* name) { g_strLevelName = name ? name : ""; }
