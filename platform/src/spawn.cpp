// Starting another program: posix_spawn, never a shell, in a chosen current folder.
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialog_module.h"
#include "platform/process.h"

extern char** environ;

namespace plat {

bool SpawnProgram(const std::string& program, const std::string& workingFolder, std::string& error) {
  error.clear();
  if (program.empty()) {
    error = "no program named";
    return false;
  }
  // The child's folder change happens after the fork: check here what it will meet,
  // so that the common failures come back as errors, not as a child that dies.
  if (access(program.c_str(), X_OK) != 0) {
    error = program + ": " + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = program + ": " + std::strerror(rc);
    return false;
  }
  return true;
}

bool HasDisplay() { return detail::DisplayAvailable(); }

bool VideoDriverChosen() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

}  // namespace plat
