#include "platform/callstack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <unwind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "elf_symbols.h"
#include "platform/process.h"

namespace plat {
namespace {

struct Walk {
  const void* from;
  bool started;
  int passed;
  StackFrame* frames;
  int max;
  int count;
};

// Frames above the starting one belong to the walk and the fault handling: a
// handful, but a bound keeps a damaged stack from running the walk on for long.
constexpr int kMaxPassed = 512;

_Unwind_Reason_Code Step(_Unwind_Context* context, void* arg) {
  Walk& w = *static_cast<Walk*>(arg);
  int beforeInstruction = 0;
  auto ip = reinterpret_cast<const void*>(_Unwind_GetIPInfo(context, &beforeInstruction));
  if (!w.started) {
    if (ip != w.from) return ++w.passed > kMaxPassed ? _URC_END_OF_STACK : _URC_NO_REASON;
    w.started = true;
  } else if (!ip) {
    return _URC_END_OF_STACK;  // past the outermost frame
  }
  if (w.count >= w.max) return _URC_END_OF_STACK;
  w.frames[w.count++] = {ip, reinterpret_cast<const void*>(_Unwind_GetCFA(context)), beforeInstruction != 0};
  return w.count >= w.max ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// The loaded file holding address, with its load bias; the program itself has no
// name in the loader's list, so its path is asked from the system.
bool Module(const void* address, char* path, std::size_t size, std::uintptr_t* bias) {
  Dl_info info{};
  link_map* map = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) return false;
  if (bias) *bias = map->l_addr;
  const char* name = map->l_name;
  if (!name || !*name) {
    std::string program = ProgramPath();
    if (program.empty()) return false;
    std::snprintf(path, size, "%s", program.c_str());
    return true;
  }
  std::snprintf(path, size, "%s", name);
  return true;
}

}  // namespace

int UnwindStack(const void* from, StackFrame* frames, int max) {
  if (!frames || max <= 0) return 0;
  Walk w{from, false, 0, frames, max, 0};
  _Unwind_Backtrace(Step, &w);
  return w.started ? w.count : -1;
}

int FramePointerWalk(const void* pc, const void* fp, StackFrame* frames, int max) {
  if (!frames || max <= 0) return 0;
  frames[0] = {pc, fp, true};
  int n = 1;
  while (n < max) {
    const void* words[2];
    if (!IsReadable(fp, sizeof words)) break;
    std::memcpy(words, fp, sizeof words);
    auto current = reinterpret_cast<std::uintptr_t>(fp);
    auto next = reinterpret_cast<std::uintptr_t>(words[0]);
    if (next % sizeof(void*) != 0 || next <= current || !IsReadable(words[0], sizeof words)) break;
    fp = words[0];
    pc = words[1];
    frames[n++] = {pc, fp, false};
  }
  return n;
}

bool SymbolFromAddress(const void* address, char* name, std::size_t size, std::uintptr_t& displacement) {
  if (!name || size == 0) return false;
  char path[512];
  std::uintptr_t bias = 0;
  if (!Module(address, path, sizeof path, &bias)) return false;
  auto at = reinterpret_cast<std::uintptr_t>(address);
  char raw[1024];
  std::uintptr_t start = 0;
  if (!detail::ElfFunctionAt(path, at - bias, raw, sizeof raw, start)) {
    // No symbol table on disk: the loader still knows the exported names.
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_sname || !info.dli_saddr) return false;
    std::snprintf(raw, sizeof raw, "%s", info.dli_sname);
    start = reinterpret_cast<std::uintptr_t>(info.dli_saddr) - bias;
  }
  displacement = at - bias - start;
  int status = -1;
  char* readable = raw[0] == '_' && raw[1] == 'Z' ? abi::__cxa_demangle(raw, nullptr, nullptr, &status) : nullptr;
  std::snprintf(name, size, "%s", status == 0 && readable ? readable : raw);
  std::free(readable);
  return true;
}

bool ModuleFromAddress(const void* address, char* path, std::size_t size) {
  if (!path || size == 0) return false;
  return Module(address, path, size, nullptr);
}

}  // namespace plat
