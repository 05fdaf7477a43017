// Sprites, levels, samples and text files from the mounted data volumes: installs a
// reader into vidrane (vidrane::set_file_reader) and a source into hostrel
// (File::set_source) that open a name in the mounted volumes first; a name that no
// volume holds is read from the disk as before (an empty item of a volume is no
// file, and is reported as empty, not looked for on the disk). While the engine is not running
// only the disk answers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Installs the reader and the source.
void InstallVolumeFileSource();
// Puts the disk readers back.
void RemoveVolumeFileSource();

// The whole item of that alias from the mounted volumes; false when no volume
// holds it, it is empty or it cannot be read (error then says why, empty when not held).
bool ReadFromMountedVolumes(const char* name, std::vector<std::uint8_t>& bytes, std::string& error);
