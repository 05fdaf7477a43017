// The Windows GUID structure, laid out as files store it: u32, u16, u16, 8 bytes.
#pragma once
#include "platform/win_types.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);
