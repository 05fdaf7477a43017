/*
 * Creates a randomly named folder per call and records its path in a shared list, which a single
 * exit handler walks to delete the folders.
 */
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

namespace fuzzing {

namespace {

std::vector<std::filesystem::path>& Made() {
  static std::vector<std::filesystem::path> made;
  return made;
}

}  // namespace

std::string ScratchFolder(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const char* temp = std::getenv("ZEMBRA_TEMP");
  const fs::path parent = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                          : temp && *temp                  ? fs::path(temp)
                                                           : fs::temp_directory_path(ec);
  const fs::path folder = parent / ("zembra_" + name + "_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder, ec);
  // Only the first call finds the list empty, so the handler is registered once. Calling Made()
  // beforehand matters: its static is then destroyed after the handler has run.
  if (Made().empty())
    std::atexit([] {
      for (const fs::path& made : Made()) {
        std::error_code ignored;
        fs::remove_all(made, ignored);
      }
    });
  Made().push_back(folder);
  return folder.string() + "/";
}

}  // namespace fuzzing
