// Loud failure for argument combinations the stand-ins do not support.
#pragma once
#include "platform/api.h"

namespace plat PLATFORM_API {
[[noreturn]] void Unsupported(const char* file, int line, const char* what);
}

#define PLAT_UNSUPPORTED(what) ::plat::Unsupported(__FILE__, __LINE__, what)
