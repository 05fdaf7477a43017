#include "platform/fault.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <csetjmp>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct sigaction g_previous[kSignalCount];
bool g_installed = false;
win::LPTOP_LEVEL_EXCEPTION_FILTER g_filter = nullptr;

// Room for the whole crash report, message box included, when the thread's own
// stack is used up. Untouched pages cost nothing.
alignas(64) char g_altStack[1 << 20];
stack_t g_previousAltStack{};
bool g_altStackSet = false;

struct Guard {
  sigjmp_buf jump;
  Guard* outer;
};
// Read in the signal handler: kept in the static TLS block, never allocated lazily.
thread_local Guard* t_guard __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local int t_inFilter __attribute__((tls_model("initial-exec"))) = 0;

int IndexOf(int sig) {
  for (int i = 0; i < kSignalCount; ++i)
    if (kSignals[i] == sig) return i;
  return -1;
}

DWORD FpeCode(int code) {
  switch (code) {
    case FPE_INTDIV: return win::EXCEPTION_INT_DIVIDE_BY_ZERO;
    case FPE_INTOVF: return win::EXCEPTION_INT_OVERFLOW;
    case FPE_FLTDIV: return win::EXCEPTION_FLT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF: return win::EXCEPTION_FLT_OVERFLOW;
    case FPE_FLTUND: return win::EXCEPTION_FLT_UNDERFLOW;
    case FPE_FLTRES: return win::EXCEPTION_FLT_INEXACT_RESULT;
    case FPE_FLTSUB: return win::EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
    default: return win::EXCEPTION_FLT_INVALID_OPERATION;
  }
}

void ReadRegisters(const void* raw, win::CONTEXT& c, std::uint64_t& pageFaultError) {
  pageFaultError = 0;
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(raw);
  const greg_t* g = uc->uc_mcontext.gregs;
  auto r = [g](int i) { return static_cast<std::uint64_t>(g[i]); };
  c.Rax = r(REG_RAX);
  c.Rbx = r(REG_RBX);
  c.Rcx = r(REG_RCX);
  c.Rdx = r(REG_RDX);
  c.Rsi = r(REG_RSI);
  c.Rdi = r(REG_RDI);
  c.Rbp = r(REG_RBP);
  c.Rsp = r(REG_RSP);
  c.Rip = r(REG_RIP);
  c.R8 = r(REG_R8);
  c.R9 = r(REG_R9);
  c.R10 = r(REG_R10);
  c.R11 = r(REG_R11);
  c.R12 = r(REG_R12);
  c.R13 = r(REG_R13);
  c.R14 = r(REG_R14);
  c.R15 = r(REG_R15);
  c.EFlags = r(REG_EFL);
  pageFaultError = r(REG_ERR);
#else
  (void)raw;
  (void)c;
#endif
}

void Describe(int sig, const siginfo_t* info, const void* raw, win::EXCEPTION_RECORD& rec,
              win::CONTEXT& ctx) {
  std::uint64_t pageFaultError = 0;
  ReadRegisters(raw, ctx, pageFaultError);
  rec.ExceptionAddress = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ctx.Rip));
  const bool byKernel = info->si_code > 0 && info->si_code != SI_KERNEL;
  auto accessViolation = [&] {
    rec.ExceptionCode = win::EXCEPTION_ACCESS_VIOLATION;
    rec.NumberParameters = 2;
    // Bit 1 of the page-fault error code marks a write.
    rec.ExceptionInformation[0] = byKernel && (pageFaultError & 2) ? 1 : 0;
    rec.ExceptionInformation[1] = byKernel ? reinterpret_cast<std::uintptr_t>(info->si_addr)
                                           : win::EXCEPTION_UNKNOWN_ADDRESS;
  };
  switch (sig) {
    case SIGSEGV: accessViolation(); break;
    case SIGBUS:
      if (info->si_code == BUS_ADRALN) rec.ExceptionCode = win::EXCEPTION_DATATYPE_MISALIGNMENT;
      else accessViolation();
      break;
    case SIGFPE: rec.ExceptionCode = FpeCode(info->si_code); break;
    case SIGILL:
      rec.ExceptionCode = (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG)
                              ? win::EXCEPTION_PRIV_INSTRUCTION
                              : win::EXCEPTION_ILLEGAL_INSTRUCTION;
      break;
    case SIGTRAP:
      rec.ExceptionCode =
          info->si_code == TRAP_TRACE ? win::EXCEPTION_SINGLE_STEP : win::EXCEPTION_BREAKPOINT;
      break;
    default: rec.ExceptionCode = 0; break;
  }
}

// Hands the fault to what was installed before; the system's default ends the process.
void PassOn(int sig, siginfo_t* info, void* raw) {
  int i = IndexOf(sig);
  if (i >= 0 && g_installed) {
    const struct sigaction& prev = g_previous[i];
    if (prev.sa_flags & SA_SIGINFO) {
      if (prev.sa_sigaction && reinterpret_cast<void*>(prev.sa_sigaction) != reinterpret_cast<void*>(SIG_DFL) &&
          reinterpret_cast<void*>(prev.sa_sigaction) != reinterpret_cast<void*>(SIG_IGN)) {
        prev.sa_sigaction(sig, info, raw);
        return;
      }
    } else if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
      prev.sa_handler(sig);
      return;
    }
  }
  // A fault cannot be ignored: re-raised with the default action, the process ends
  // by the signal (a hardware fault would repeat the same way on return).
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void OnFault(int sig, siginfo_t* info, void* raw) {
  if (Guard* g = t_guard) {
    t_guard = g->outer;
    siglongjmp(g->jump, 1);
  }
  if (g_filter && !t_inFilter) {
    win::EXCEPTION_RECORD record{};
    win::CONTEXT context{};
    Describe(sig, info, raw, record, context);
    win::EXCEPTION_POINTERS pointers{&record, &context};
    ++t_inFilter;
    LONG answer = g_filter(&pointers);
    --t_inFilter;
    if (answer == win::EXCEPTION_CONTINUE_EXECUTION) return;
    if (answer == win::EXCEPTION_EXECUTE_HANDLER) _exit(128 + sig);
  }
  PassOn(sig, info, raw);
}

void Install() {
  if (g_installed) return;
  struct sigaction sa {};
  sa.sa_sigaction = OnFault;
  // SA_NODEFER: a fault inside the filter must reach the filter's own guard.
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&sa.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &sa, &g_previous[i]);
  g_installed = true;
}

void Uninstall() {
  if (!g_installed) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  g_installed = false;
}

// The alternate stack belongs to the thread that installs the filter (the one
// that loads the library); a thread's stack overflow is reported on that thread only.
void UseAltStack() {
  stack_t current{};
  if (g_altStackSet || sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_ONSTACK)) return;
  stack_t mine{};
  mine.ss_sp = g_altStack;
  mine.ss_size = sizeof g_altStack;
  if (sigaltstack(&mine, nullptr) == 0) {
    g_previousAltStack = current;
    g_altStackSet = true;
  }
}

void RestoreAltStack() {
  stack_t current{};
  if (!g_altStackSet || sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_ONSTACK)) return;
  if (g_previousAltStack.ss_flags & SS_DISABLE) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
  } else {
    sigaltstack(&g_previousAltStack, nullptr);
  }
  g_altStackSet = false;
}

}  // namespace

namespace win {

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  LPTOP_LEVEL_EXCEPTION_FILTER previous = g_filter;
  g_filter = filter;
  if (filter) {
    UseAltStack();
    Install();
  } else {
    RestoreAltStack();
    if (!t_guard) Uninstall();
  }
  return previous;
}

}  // namespace win

namespace plat {

bool RunGuarded(void (*body)(void*), void* arg) {
  const bool wasInstalled = g_installed;
  Install();
  Guard guard;
  guard.outer = t_guard;
  volatile bool finished = false;
  if (sigsetjmp(guard.jump, 1) == 0) {
    t_guard = &guard;
    try {
      body(arg);
    } catch (...) {
      t_guard = guard.outer;
      throw;
    }
    t_guard = guard.outer;
    finished = true;
  }
  // After a fault the handler has already put the outer guard back.
  if (!wasInstalled && !g_filter && !t_guard) Uninstall();
  return finished;
}

}  // namespace plat
