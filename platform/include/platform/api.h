// The platform library's face. The library is built with hidden symbols; what its
// public headers declare is marked with PLATFORM_API (usually on the namespace) and
// stays visible, also from the engine libraries that carry the platform inside them.
#pragma once

#define PLATFORM_API __attribute__((visibility("default")))
