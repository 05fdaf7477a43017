// The sprite and level library's face: built with hidden symbols, it marks what its
// public headers declare with VIDRANE_API.
#pragma once

#define VIDRANE_API __attribute__((visibility("default")))
