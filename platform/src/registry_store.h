// In-memory image of the registry file, kept in step with the file on disk.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace plat::reg {

struct Value {
  std::string name;  // as first written
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct Key {
  std::string path;                    // full path as first written, e.g. HKEY_CURRENT_USER\Software
  std::map<std::string, Value> values;  // by lower-case name
};

class Store {
 public:
  static Store& Instance();
  std::mutex& Lock() { return m_lock; }
  // Re-reads the file when another writer changed it.
  void Refresh();
  // Writes the whole image atomically; false when the file could not be written.
  bool Save();
  std::map<std::string, Key>& Keys() { return m_keys; }  // by lower-case path
  std::string File();

 private:
  bool Load(const std::string& file);
  std::mutex m_lock;
  std::map<std::string, Key> m_keys;
  std::string m_file;
  long long m_stamp[3] = {-1, -1, -1};  // inode, size, modification time of what was read
};

std::string Lower(const std::string& s);

}  // namespace plat::reg
