// Ownership of tracked blocks by the standard smart pointers.
#pragma once
#include "korvel_Memory.h"

// Frees a block when its owner goes: std::unique_ptr<BYTE, qelCMemFreer> owns one.
struct qelCMemFreer {
  void operator()(void* lpMem) const { qelMemFree(lpMem); }
};
