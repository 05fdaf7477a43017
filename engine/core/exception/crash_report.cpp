// The crash report: any processor exception becomes log lines with the registers
// and the call stack, then the assertion box, then the end of the process.
// Diagnostic flavour only: the release flavour leaves processor faults to the system.
#if defined(QEL_DIAGNOSTIC)
#include <cstdint>
#include <cstdio>
#include <string>

#include "korvel_Exception.h"
#include "korvel_Memory.h"
#include "korvel_System.h"
#include "platform/debug.h"
#include "platform/fault.h"
#include "platform/process.h"

namespace {

// Turns a processor exception into a report and decides how the process goes on. Once installed,
// the unhandled-exception filter passes its pointers to ExceptionFilter, which runs Report under a
// guard, since the process may be too damaged even to be described. Report logs first and asks
// afterwards, so the log has the facts even if the box fails. Its verdict either hands the
// exception on to the system's search or ends the process, with a debug break before that on
// request.
struct CXI {
  DWORD code;
  LPCSTR text;
};

// The search stops at code 0, so that entry must stay last: an entry placed after it would never
// be found.
const CXI g_XInfo[] = {
    {0xC0000005, "Access Violation"},
    {0x80000002, "Datatype Misalignment"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Floating Point Denormal Operand"},
    {0xC000008E, "Floating Point Divide by Zero"},
    {0xC000008F, "Floating Point Inexact Result"},
    {0xC0000090, "Floating Point Invalid Operation"},
    {0xC0000091, "Floating Point Overflow"},
    {0xC0000092, "Floating Point Stack Check"},
    {0xC0000093, "Floating Point Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Priv Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single Step"},
    {0, "Unknown Exception"},
};

// The filter that was active before installation, kept so that removal can put it back.
win::LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

// Continue passes the exception on, Debug breaks and then terminates, Terminate ends the process
// at once.
enum class After { Continue, Debug, Terminate };

// The cast makes the argument match %llX where the 64-bit type is unsigned long.
unsigned long long Hex(std::uint64_t v) { return static_cast<unsigned long long>(v); }

// The access violations whose address is known; the processor gives none for
// some faults, which is marked by an all-ones address (0xFFFFFFFF on 32-bit systems).
bool KnownAddress(const win::EXCEPTION_RECORD& rec) {
  // Parameter 0 tells the access (0 is a read) and parameter 1 the address, so both must be
  // present.
  if (rec.NumberParameters < 2) return false;
  const std::uintptr_t address = rec.ExceptionInformation[1];
  const bool unknown = address == win::EXCEPTION_UNKNOWN_ADDRESS || address == 0xFFFFFFFFu;
  // Only a read can count as unknown: a write to the all-ones address is still reported with it.
  return !(rec.ExceptionInformation[0] == 0 && unknown);
}

After Report(const qelSID& where, win::EXCEPTION_POINTERS* pointers) {
  // The order matters: the outer structure must prove readable before its two member pointers are
  // fetched and tested.
  if (!plat::IsReadable(pointers, sizeof *pointers) ||
      !plat::IsReadable(pointers->ExceptionRecord, sizeof *pointers->ExceptionRecord) ||
      !plat::IsReadable(pointers->ContextRecord, sizeof *pointers->ContextRecord)) {
    qelCDiag::Create(where).WriteToLog("Exception with unreadable exception pointers");
    return qelIsDebuggerPresent() ? After::Continue : After::Terminate;
  }
  const win::EXCEPTION_RECORD& rec = *pointers->ExceptionRecord;
  const win::CONTEXT& c = *pointers->ContextRecord;

  char expression[64];
  std::snprintf(expression, sizeof expression, "Exception 0x%08X", static_cast<unsigned>(rec.ExceptionCode));

  char description[256];
  if (rec.ExceptionCode == win::EXCEPTION_ACCESS_VIOLATION && KnownAddress(rec)) {
    const void* address = reinterpret_cast<const void*>(rec.ExceptionInformation[1]);
    // Logged before the registers and the stack, and only when there is a real address to look
    // around.
    qeliMemDumpHeapNear("Access violation at", address);
    std::snprintf(description, sizeof description, "Access Violation (%s memory at 0x%016llX)",
                  rec.ExceptionInformation[0] ? "writing to" : "reading from",
                  Hex(rec.ExceptionInformation[1]));
  } else {
    std::snprintf(description, sizeof description, "%s", qeliExceptionName(rec.ExceptionCode));
  }

  // The x86-64 registers, the first two lines in the order of the 32-bit names.
  char registers[4][128];
  // The longest row takes 114 characters (five registers of 22 and four spaces), so each fits its
  // 128 bytes.
  std::snprintf(registers[0], sizeof registers[0],
                "RAX = %016llX RBX = %016llX RCX = %016llX RDX = %016llX EFL = %08llX", Hex(c.Rax),
                Hex(c.Rbx), Hex(c.Rcx), Hex(c.Rdx), Hex(c.EFlags));
  std::snprintf(registers[1], sizeof registers[1],
                "RSI = %016llX RDI = %016llX RBP = %016llX RSP = %016llX RIP = %016llX", Hex(c.Rsi),
                Hex(c.Rdi), Hex(c.Rbp), Hex(c.Rsp), Hex(c.Rip));
  std::snprintf(registers[2], sizeof registers[2], "R8  = %016llX R9  = %016llX R10 = %016llX R11 = %016llX",
                Hex(c.R8), Hex(c.R9), Hex(c.R10), Hex(c.R11));
  std::snprintf(registers[3], sizeof registers[3], "R12 = %016llX R13 = %016llX R14 = %016llX R15 = %016llX",
                Hex(c.R12), Hex(c.R13), Hex(c.R14), Hex(c.R15));

  // With exception pointers the walk starts at the faulting instruction as frame 0, so skipping 0
  // keeps that frame in the dump.
  qeliDumpCallStack("Exception occurred", 0, pointers);

  // One object writes all five lines, so they share a place and a kind. With kind 'A' and a
  // non-zero line number, one crash adds 5 to the assert count.
  qelCDiag d = qelCDiag::Create(where);
  d.WriteToLog("%s, %s", expression, description);
  for (const char* line : registers) d.WriteToLog("%s", line);

  // By now the log is complete. A debugger gets the exception itself instead of a box, and
  // breakpoints and single steps are passed on even without one.
  if (qelIsDebuggerPresent() || rec.ExceptionCode == win::EXCEPTION_BREAKPOINT ||
      rec.ExceptionCode == win::EXCEPTION_SINGLE_STEP)
    return After::Continue;

  char text[1024];
  std::snprintf(text, sizeof text, "%s\n%s\n%s\n%s\n%s", description, registers[0], registers[1],
                registers[2], registers[3]);
  std::string program = plat::ProgramPath();
  if (program.empty()) program = "<unknown module>";
  LPCSTR file = !where.m_lpszFile ? "<unknown file>"
                : plat::IsReadableString(where.m_lpszFile) ? where.m_lpszFile
                                                           : "<Invalid LPCSTR m_lpszFile>";
  LPCSTR date = !where.m_lpszDateTime ? "<unknown date>"
                : plat::IsReadableString(where.m_lpszDateTime) ? where.m_lpszDateTime
                                                               : "<Invalid LPCSTR m_lpszDateTime>";
  // Only 1 (Retry in the message box) leads to debugging. Abort (0) and Ignore (-1) both
  // terminate, because the faulting code can't be resumed.
  int answer = qelAssertBox(expression, text, program.c_str(), file, date, "<unavailable>");
  return answer == 1 ? After::Debug : After::Terminate;
}

}  // namespace

// The result is a literal and never null: an unlisted code runs on to the closing entry and gives
// "Unknown Exception", as does code 0.
LPCSTR qeliExceptionName(DWORD code) {
  const CXI* x = g_XInfo;
  while (x->code && x->code != code) ++x;
  return x->text;
}

LONG qelCDiag::ExceptionFilter(qelSID where, win::EXCEPTION_POINTERS* pointers) {
  After after = After::Terminate;
  bool thrown = false;
  const bool finished = plat::Guarded([&] {
    // The guard deals with processor faults and this block with C++ exceptions, which are caught
    // inside so that none has to unwind through the guard.
    try {
      after = Report(where, pointers);
    } catch (...) {
      thrown = true;
    }
  });
  // A failed report leaves no verdict to follow, so one line is logged and the process ends,
  // unless a debugger is there to take the exception.
  if (!finished || thrown) {
    qelCDiag::Create(where).WriteToLog("EXCEPTION OCCURED IN EXCEPTION FILTER");
    if (!qelIsDebuggerPresent()) qeliTerminateCurrentProcess();
    return win::EXCEPTION_CONTINUE_SEARCH;
  }
  if (after == After::Continue) return win::EXCEPTION_CONTINUE_SEARCH;
  if (after == After::Debug) {
    qelLOG('T', "user decided to debug the application");
    // Comes before the termination below, so a debugger can stop while the process still exists.
    // Resuming from it still ends the program.
    plat::DebugBreak();
  }
  // After a processor exception the program never goes on.
  qeliTerminateCurrentProcess();
}

LONG qelCDiag::UnhandledExceptionFilter(win::EXCEPTION_POINTERS* pointers) {
  // The place given here is the filter's own, not that of the fault, which shows in RIP and the
  // stack dump.
  return ExceptionFilter(qelHERE('A'), pointers);
}

// Install once per removal: a second call would save this filter as its own predecessor and lose
// the earlier one.
void qeliInstallCrashHandler() {
  g_previousFilter = win::SetUnhandledExceptionFilter(&qelCDiag::UnhandledExceptionFilter);
}

void qeliRemoveCrashHandler() {
  win::SetUnhandledExceptionFilter(g_previousFilter);
  // A further removal would then pass null, which selects the system's default handling.
  g_previousFilter = nullptr;
}

#endif  // QEL_DIAGNOSTIC
