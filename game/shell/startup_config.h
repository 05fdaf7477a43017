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
// folder (the working folder itself, else the "Vol\" folder of a CD-ROM drive, else the
// installation folder "InstallDir" of the game's key) and writes the pattern to
// "File"/"SearchPath" and "Volume"/"Path". Reports nothing itself: whether the volumes
// were found shows once the engine has mounted them (MissingVolumesMessage).
void ConfigureDataVolumes();

// After the engine mounted the volumes: "" when both are mounted, else the one message for
// the player naming what is missing, damaged or not mounted because as many volumes as can
// be were mounted before it, and the folders the last ConfigureDataVolumes looked in.
std::string MissingVolumesMessage();
