// The call-stack dump of the crash report and of the first failed check.
// Diagnostic flavour only.
#if defined(QEL_DIAGNOSTIC)
#include <cstdint>
#include <cstdio>

#include "korvel_Exception.h"
#include "platform/callstack.h"
#include "platform/fault.h"
#include "platform/process.h"

namespace {

// At most this many frames are written after the skipped ones.
constexpr int kFramesShown = 34;
constexpr int kMaxFrames = 256;

void Header() { qelLOG('w', "  Address   Frame"); }

// Writes frames numbered from `first` on, leaving out those below skip and
// ending after frame skip + 33.
void WriteFrames(const plat::StackFrame* frames, int count, int first, int skip, bool withSymbols) {
  for (int i = 0; i < count; ++i) {
    const int n = first + i;
    if (n > skip + kFramesShown - 1) break;
    if (n < skip) continue;
    const plat::StackFrame& f = frames[i];
    char name[512];
    std::uintptr_t displacement = 0;
    // A return address may lie just past its function: look up the call instead.
    const void* lookup = f.exact ? f.pc : static_cast<const char*>(f.pc) - 1;
    if (withSymbols && plat::SymbolFromAddress(lookup, name, sizeof name, displacement)) {
      if (!f.exact) ++displacement;
      qelLOG('w', "  %p  %p  %s+%lX", f.pc, f.frame, name, static_cast<unsigned long>(displacement));
    } else {
      if (!plat::ModuleFromAddress(lookup, name, sizeof name)) std::snprintf(name, sizeof name, "<unknown module>");
      qelLOG('w', "  %p  %p  %s", f.pc, f.frame, name);
    }
  }
}

int Wanted(int first, int skip) {
  int wanted = skip + kFramesShown - first;
  if (wanted < 1) wanted = 1;
  return wanted > kMaxFrames ? kMaxFrames : wanted;
}

}  // namespace

__attribute__((noinline)) void qeliDumpCallStack(LPCSTR reason, int skip, const void* pointers) {
  // Frame 0 is this function, frame 1 the caller that asked for the dump.
  const void* caller = __builtin_return_address(0);
  const void* callerFrame = __builtin_frame_address(0);
  qelLOG('w', "%s. Dumping call stack:", plat::IsReadableString(reason) ? reason : "<Invalid LPCSTR lpszReason>");
  if (skip < 0) skip = 0;
  const bool finished = plat::Guarded([&] {
    const auto* p = static_cast<const win::EXCEPTION_POINTERS*>(pointers);
    const void* pc = caller;
    const void* fp = nullptr;
    int first = 1;
    if (p) {
      pc = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(p->ContextRecord->Rip));
      fp = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(p->ContextRecord->Rbp));
      first = 0;
    } else if (plat::IsReadable(callerFrame, sizeof(void*))) {
      fp = *static_cast<const void* const*>(callerFrame);
    }
    plat::StackFrame frames[kMaxFrames];
    const int wanted = Wanted(first, skip);
    // The unwinder, with symbols, when it meets the starting frame; else the
    // frame pointers, tested frame by frame.
    int count = plat::UnwindStack(pc, frames, wanted);
    if (count >= 1) {
      Header();
      WriteFrames(frames, count, first, skip, true);
      return;
    }
    count = plat::FramePointerWalk(pc, fp, frames, wanted);
    Header();
    WriteFrames(frames, count, first, skip, false);
  });
  if (!finished) qelLOG('e', "Call stack dump failed");
}

#endif  // QEL_DIAGNOSTIC
