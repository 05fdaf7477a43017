// For storage tests that work relative to the current folder: a private folder
// tree that the test stands in while it runs.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "test_support.h"

namespace storage_test {

// Makes the files (content = their own name) and the folders (names ending in '/')
// below the root.
inline void MakeTree(const std::string& root, std::initializer_list<const char*> entries) {
  for (const char* entry : entries) {
    std::string path = root + "/" + entry;
    if (path.back() == '/') {
      std::filesystem::create_directories(path);
    } else {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      testing_support::WriteFile(path, entry);
    }
  }
}

// A fresh folder that is the current folder while the object lives.
class InFolder {
 public:
  InFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(m_dir.Path()); }
  ~InFolder() { std::filesystem::current_path(m_previous); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  const std::string& Path() const { return m_dir.Path(); }
  std::string File(const std::string& name) const { return m_dir.File(name); }

 private:
  std::filesystem::path m_previous;
  testing_support::TempDir m_dir;
};

}  // namespace storage_test
