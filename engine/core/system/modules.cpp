// The loaded modules for the log, and the detach from the start medium.
#include <cstdint>
#include <exception>
#include <string>

#include "korvel_Diag.h"
#include "korvel_System.h"
#include "platform/process.h"

void qeliEnumModules() {
  try {
    plat::EnumModules([](const void* base, const std::string& path) {
      qelLOG('I', "0x%016llX %s",
             static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(base)), path.c_str());
    });
  } catch (const std::exception&) {
    qelLOG('E', "EnumModules failed");
  }
}

// The program image is mapped from its file, which keeps the medium busy (it
// cannot be unmounted) until the program ends; nothing is copied into memory.
void qeliDetachFromMedium() {}
