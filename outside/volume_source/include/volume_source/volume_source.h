// Sprites, levels, samples and text files from the mounted data volumes: installs a
// reader into vidrane (vidrane::set_file_reader) and a source into hostrel
// (File::set_source) that open a name in the mounted volumes first; a name that no
// volume holds is read from the disk as before. An empty item of a volume is no file, and
// is reported as empty; an item whose bytes fail their check is reported as damaged,
// naming its volume. Vidrane gets the reason and does not look for either on the disk;
// hostrel, which takes no reason and reads the disk after a source that says no, gets one
// log line for the damaged item. While the engine is not running only the disk answers.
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

// Told of each damaged item a read meets (its alias and the full path of its volume);
// null for none.
using DamagedItemObserver = void (*)(const char* name, const char* volume);
void SetDamagedItemObserver(DamagedItemObserver observer);
