// Processor faults: the process-wide unhandled-fault filter and guarded calls.
//
// A fault (bad memory access, misaligned access, arithmetic fault, illegal or
// privileged instruction, breakpoint, single step) is turned into an exception
// record with the Windows exception code and a snapshot of the registers, and
// handed to the installed filter. The handler runs on an alternate stack, so a
// stack overflow of the thread that installed the filter is reported too.
//
// What the filter answers:
//   EXCEPTION_CONTINUE_SEARCH   what was installed before takes over (another
//                               handler, else the system's default: the process
//                               ends by the signal);
//   EXCEPTION_EXECUTE_HANDLER   the process ends at once with exit code 128 + signal;
//   EXCEPTION_CONTINUE_EXECUTION the faulting code goes on (it must have been mended).
#pragma once
#include "platform/api.h"
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/win_types.h"

namespace win PLATFORM_API {

constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr DWORD EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003;
constexpr DWORD EXCEPTION_SINGLE_STEP = 0x80000004;
constexpr DWORD EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
constexpr DWORD EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091;
constexpr DWORD EXCEPTION_FLT_STACK_CHECK = 0xC0000092;
constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095;
constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr DWORD EXCEPTION_NONCONTINUABLE_EXCEPTION = 0xC0000025;

constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

// The address parameter of an access violation whose address the processor did
// not report (a protection fault on a non-canonical address).
constexpr std::uintptr_t EXCEPTION_UNKNOWN_ADDRESS = ~std::uintptr_t{0};

constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;
  void* ExceptionAddress;
  DWORD NumberParameters;
  // Access violations: [0] 0 for a read, 1 for a write; [1] the address.
  std::uintptr_t ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

// The registers of the faulting thread (x86-64 names; zero on other processors).
struct CONTEXT {
  std::uint64_t Rax, Rbx, Rcx, Rdx, Rsi, Rdi, Rbp, Rsp, Rip;
  std::uint64_t R8, R9, R10, R11, R12, R13, R14, R15;
  std::uint64_t EFlags;
};

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord;
  CONTEXT* ContextRecord;
};

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* pointers);

// Installs the filter (null removes it and puts back the handlers found at
// installation); returns the filter installed before. Installing and removing
// belong to one thread, the one whose stack overflow is to be reported.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

}  // namespace win

namespace plat PLATFORM_API {

// Runs body(arg) on the calling thread. A processor fault inside it ends it
// early, without running the destructors of what it left behind, and the call
// returns false; otherwise true. Guards nest, also inside the filter.
bool RunGuarded(void (*body)(void*), void* arg);

template <class F>
bool Guarded(F&& body) {
  using Body = std::remove_reference_t<F>;
  return RunGuarded([](void* p) { (*static_cast<Body*>(p))(); },
                    const_cast<void*>(static_cast<const void*>(std::addressof(body))));
}

}  // namespace plat
