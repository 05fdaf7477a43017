// Where the ini reader gets a file's bytes from.
#pragma once
#include "korvel_Base.h"

namespace qeli {

// The whole file in a new tracked block of dwSize + 1 bytes, the last one 0; the
// caller frees it with qelMemFree. The name may use backslashes and any case of
// letters. A file that cannot be opened or read throws the engine exception.
// The single way in for ini files: while the engine runs, the name is looked for
// in the mounted volumes first and on disk after (qelCVolFile); before, on disk only.
BYTE* ReadIniFileBytes(LPCSTR lpszName, DWORD& dwSize);

}  // namespace qeli
