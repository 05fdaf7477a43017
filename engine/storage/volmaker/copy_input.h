// Where the copier opens its input: a name as the game sees it.
#pragma once
#include "platform/class_file.h"

namespace qelVolMakerInternal {

// Opens the name for reading, others may not write, and takes its status as the
// mounted-volume file reports it (creation and access time = the last write time):
// items of the mounted volumes first, then the disk, while the engine runs.
// Null when it does not open; fStatus 0 when the status could not be taken.
CFile* OpenMountedFileForCopy(LPCSTR lpszName, CFileStatus& rStatus, int& fStatus);

}  // namespace qelVolMakerInternal
