// Common ground of every engine header: the Windows-shaped types and the export mark.
#pragma once
#include "platform/win_types.h"

#define QEL_API __attribute__((visibility("default")))

// The source file's time stamp as the compiler gives it ("Sun Sep  5 03:07:46 1999").
#define QEL_FILE_DATE __TIMESTAMP__
