// Call stacks: walking the calling thread's frames and naming code addresses.
#pragma once
#include "platform/api.h"
#include <cstddef>
#include <cstdint>

namespace plat PLATFORM_API {

struct StackFrame {
  const void* pc;     // the instruction: a fault's own address, else a return address
  const void* frame;  // the frame's address on the stack
  bool exact;         // pc is the instruction itself (not the one after a call)
};

// Walks the calling thread's stack with the unwinder, from the frame that is
// executing at `from` (a fault's instruction address, or a return address of a
// caller); the frames above it (the walk, the fault handling) are left out.
// Returns the frames written (at most max), or -1 when `from` was never met.
int UnwindStack(const void* from, StackFrame* frames, int max);

// Walks the chain of saved frame pointers from the frame `fp` executing at `pc`.
// Each next frame is followed only when it is aligned, lies above the current one
// and its two words can be read. Returns the frames written (at least 1).
int FramePointerWalk(const void* pc, const void* fp, StackFrame* frames, int max);

// The (demangled) name of the function holding the instruction at address and the
// distance from its start; false when no symbol is known.
bool SymbolFromAddress(const void* address, char* name, std::size_t size,
                       std::uintptr_t& displacement);

// The path of the loaded file (program or library) that holds address; false when none does.
bool ModuleFromAddress(const void* address, char* path, std::size_t size);

}  // namespace plat
