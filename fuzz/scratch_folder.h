// A private folder for the files a fuzz target writes each run, removed at exit.
#pragma once
#include <string>

namespace fuzzing {

// In memory (/dev/shm) where the system has it: on a disk every close or flush of a
// written file waits for the disk, which held such targets to a few dozen runs a
// second. Else below ZEMBRA_TEMP or the system's temporary folder. Ends in '/'.
std::string ScratchFolder(const std::string& name);

}  // namespace fuzzing
