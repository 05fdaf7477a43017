// Before the main window exists (and so before the engine mounts its data volumes on the
// window's creation), the game finds the folder that holds its volumes and picks the
// language's volume set, and hands the search pattern to the engine's parameter store.
#pragma once
#include <string>

// The game's registry key; the user settings live in it too.
inline constexpr const char* kGameRegistryKey = "Software\\Brellun\\Zembra\\Retail";

// The drive root being tried by the search ("d:\", then "d:\Vol\"); empty at start.
extern std::string g_strVolumeFolder;

// "*.vol;*.vNN" for a "Language" value of "v01" .. "v25" (any case), else "*.vol;*.v01".
std::string VolumePatternForLanguage(const std::string& language);

// Reads "Language", makes the folder holding "zembra.vol" and "sec.vol" the working
// folder (the working folder itself, else the "Vol\" folder of a CD-ROM drive) and writes
// the pattern to "File"/"SearchPath" and "Volume"/"Path". Reports nothing and never stops
// the program: whatever is missing leads to the defaults.
void ConfigureDataVolumes();
