// The description of one folder entry that a folder search hands out.
#pragma once
#include "platform/file_attributes.h"
#include "platform/filetime.h"
#include "platform/win_types.h"

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;  // win::FILE_ATTRIBUTE_* bits
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];  // always empty here: there are no short names
};
