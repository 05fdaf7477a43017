// Where the copier opens its input: a name as the game sees it.
#pragma once
#include "platform/class_file.h"

namespace qelVolMakerInternal {

// Opens the name for reading, others may not write, and takes its status as the
// mounted-volume file reports it (creation and access time = the last write time).
// Null when it does not open; fStatus 0 when the status could not be taken.
//
// The mounted volumes are not part of the library yet, so this reads the disk file
// only. It is the one place to change when they are: open a qelCVolFile instead
// (items of the mounted volumes first, then the disk) and take its GetStatus.
CFile* OpenMountedFileForCopy(LPCSTR lpszName, CFileStatus& rStatus, int& fStatus);

}  // namespace qelVolMakerInternal
