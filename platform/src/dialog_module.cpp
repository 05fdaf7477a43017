/*
 * Finds the dialogs' module, checks its table and keeps the outcome. Dialogs() runs Open() on its
 * first call only; Open() tries the folder of this code, then the program's, and leaves the last
 * failure in why for the message. Dialogs() does not look for a display itself, so callers ask
 * DisplayAvailable() first.
 */
#include "dialog_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace plat::detail {
namespace {

std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Where to look: beside the module that holds this code (the engine library, or the
// program that links the platform itself), then beside the program.
std::string FolderOfThisCode() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Dialogs), &info) && info.dli_fname && *info.dli_fname)
    return FolderOf(info.dli_fname);
  return "";
}

std::string FolderOfProgram() {
  char path[4096];
  // readlink adds no terminator, so one byte is kept back for it.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = 0;
  return FolderOf(path);
}

const ZembraDialogTable* Open(std::string& why) {
  for (const std::string& folder : {FolderOfThisCode(), FolderOfProgram()}) {
    if (folder.empty()) continue;
    std::string path = folder + "/" + kDialogModuleName;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      // Read at once, as a later dl call can replace the message.
      why = dlerror();
      continue;
    }
    auto entry = reinterpret_cast<const ZembraDialogTable* (*)()>(dlsym(module, "zembra_dialog_table"));
    const ZembraDialogTable* table = entry ? entry() : nullptr;
    // A longer table of the same version passes, since new members go at the end. The module stays
    // open, as the table and its functions live in it.
    if (table && table->version == kDialogTableVersion && table->size >= sizeof(ZembraDialogTable)) return table;
    why = path + ": not a dialog module of this version";
    dlclose(module);
  }
  return nullptr;
}

}  // namespace

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

const ZembraDialogTable* Dialogs() {
  // A failure is kept too: null is returned from then on without another try or message.
  static const ZembraDialogTable* table = [] {
    std::string why = "not found";
    const ZembraDialogTable* t = Open(why);
    if (!t) {
      std::fprintf(stderr, "dialogs: cannot open %s (%s); boxes are answered unattended\n", kDialogModuleName,
                   why.c_str());
      std::fflush(stderr);
    }
    return t;
  }();
  return table;
}

}  // namespace plat::detail
