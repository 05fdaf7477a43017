// Where the ini reader gets a file's bytes from.
#pragma once
#include <memory>
#include <string>

#include "korvel_Base.h"
#include "platform/class_file.h"

namespace qeli {

// Makes the file object that ini files are opened with. The ini reader knows the
// disk only; the storage layer installs an opener that looks in the mounted
// volumes first while the engine runs, so that core never depends on storage.
using IniFileOpener = std::unique_ptr<CFile> (*)();
// Where a file that did not open or read lies, added to the error text (for an item of a
// mounted volume: the volume); "" when there is nothing to add.
using IniFilePlace = std::string (*)(LPCSTR lpszName);
// Installs the opener and its place teller; null puts the disk back.
void SetIniFileOpener(IniFileOpener lpfnOpener, IniFilePlace lpfnPlace = nullptr);

// The whole file in a new tracked block of dwSize + 1 bytes, the last one 0; the
// caller frees it with qelMemFree. The name may use backslashes and any case of
// letters. A file that cannot be opened or read throws the engine exception.
// The single way in for ini files, through the installed opener.
BYTE* ReadIniFileBytes(LPCSTR lpszName, DWORD& dwSize);

}  // namespace qeli
