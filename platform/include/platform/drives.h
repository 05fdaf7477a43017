// Drive letters. Linux has none: a drive exists only where the setting
// $ZEMBRA_DRIVES maps its letter to a folder and a drive type, so that code that
// walks drives (the game's search for its data volumes) can be run and tested.
//
//   ZEMBRA_DRIVES="d=cdrom:/media/disc;e=fixed:/srv/e"
//
// Types: removable, fixed, remote, cdrom, ramdisk. Letters are matched without
// regard to case. Once mapped, a name that begins with the letter and a colon
// ("d:\Vol\zembra.vol") names a file below the folder wherever names are translated
// (NativePath, files.h).
#pragma once
#include <string>

#include "platform/api.h"
#include "platform/win_types.h"

namespace win PLATFORM_API {

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

// The type of the drive whose root is given ("d:\" or "d:"); DRIVE_NO_ROOT_DIR for
// a letter that is not mapped, DRIVE_UNKNOWN for anything that is not a drive root.
UINT GetDriveType(LPCSTR root);

}  // namespace win

namespace plat PLATFORM_API {

// The folder of the mapped drive letter of a name ("d:..."), and the rest of the
// name after the colon; false when the name does not begin with a mapped letter.
bool DriveFolderOf(const std::string& name, std::string& folder, std::string& rest);

}  // namespace plat
