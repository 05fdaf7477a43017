// Multimedia time and periodic timers, Windows-shaped.
//
// A timer's callback runs on SDL's timer thread, never on the caller's. Once
// timeKillEvent has returned, the callback is not running and never runs again,
// so the caller may free what the callback uses (a callback may also kill its
// own timer). Whatever else the callback shares with other threads needs a lock.
#pragma once
#include "platform/api.h"
#include "platform/win_types.h"

using MMRESULT = UINT;
using DWORD_PTR = std::uintptr_t;

namespace win PLATFORM_API {

using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                DWORD_PTR reserved2);

constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD timeGetTime();

// Periodic timers with a callback function only (TIME_PERIODIC). delay: 1 to
// 1000000 ms; resolution is accepted and not needed. Returns the timer's id, or
// 0 when the delay is out of range or the timer thread cannot start.
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT flags);
// TIMERR_NOERROR, or MMSYSERR_INVALPARAM for an id that names no running timer.
MMRESULT timeKillEvent(UINT timerId);

}  // namespace win
