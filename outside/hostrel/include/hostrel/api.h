// The system-services library's face: built with hidden symbols, it marks what its
// public headers declare with HOSTREL_API.
#pragma once

#define HOSTREL_API __attribute__((visibility("default")))
