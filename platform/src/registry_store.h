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
  // A value whose line the store could not read as its kind (type REG_NONE): the line as
  // it stood, written back unchanged until the value is set or deleted.
  std::string line;
  // Earlier lines of this value, whose names differ from its own only in case: the last
  // line is the value, the earlier ones are written back before it as they stood until the
  // value is set or deleted.
  std::vector<std::string> shadowed;
};

// The value's line as the file holds it (without its end).
std::string LineOf(const Value& v);
// Every line of the value, the shadowed ones first, each cut when long: "A", "B" and "C".
std::string LinesOf(const Value& v);

struct Key {
  std::string path;                    // full path as first written, e.g. HKEY_CURRENT_USER\Software
  std::map<std::string, Value> values;  // by lower-case name
  std::vector<std::string> unread;      // lines below the key that could not be read, kept as they were
};

class Store {
 public:
  static Store& Instance();
  std::mutex& Lock() { return m_lock; }
  // Re-reads the file when another writer changed it (always after ForceReload).
  void Refresh();
  void ForceReload() { m_stamp[0] = m_stamp[1] = m_stamp[2] = -1; m_file.clear(); }
  // Writes the whole image atomically; false when the file could not be written, or
  // could not be read at all (it is never replaced then: its values would be lost).
  bool Save();
  std::map<std::string, Key>& Keys() { return m_keys; }  // by lower-case path
  std::string File();
  // Says a line on stderr at once ("registry: " before it), and keeps it for the reporter
  // (SetRegistryReporter), which hears it once the store's mutex is given back.
  void Say(const std::string& text);
  std::vector<std::string> TakeSaid() { return std::move(m_said); }

 private:
  enum class LoadResult { Clean, Damaged, Unreadable };
  LoadResult Load(const std::string& file);
  void Parse(const std::string& text, bool& clean);
  std::mutex m_lock;
  std::vector<std::string> m_unread;  // unreadable lines before the first key
  bool m_unreadable = false;          // the file exists but cannot be read
  std::string m_why;                  //   because of this
  std::string m_unwritable;           // the file whose last write failed (said once)
  std::vector<std::string> m_notes;   // values of the last read that could not be read as their kind
  std::string m_toldFile;             // the file and stamp whose damage and notes were said
  long long m_toldStamp[3] = {-1, -1, -1};
  std::map<std::string, Key> m_keys;
  std::vector<std::string> m_said;  // said since the mutex was taken, for the reporter
  std::string m_file;
  long long m_stamp[3] = {-1, -1, -1};  // inode, size, modification time of what was read
};

// The store's mutex for one call. What the store said meanwhile reaches the reporter
// after the mutex is given back, so that a reporter may use the registry itself.
class Locked {
 public:
  explicit Locked(Store& store) : m_store(store) { m_store.Lock().lock(); }
  ~Locked();
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  Store& m_store;
};

// Serialises read-modify-write of the registry file across processes: an exclusive
// lock on a lock file beside it, held for the object's life; the store re-reads the
// file under it. Taken after the store's own mutex.
class WriteLock {
 public:
  explicit WriteLock(Store& store);
  ~WriteLock();
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int m_fd = -1;
};

std::string Lower(const std::string& s);

}  // namespace plat::reg
