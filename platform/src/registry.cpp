#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "registry_store.h"

namespace win {
namespace {

using plat::reg::Key;
using plat::reg::Locked;
using plat::reg::Lower;
using plat::reg::Store;
using plat::reg::Value;
using plat::reg::WriteLock;

const char* RootName(HKEY k) {
  if (k == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (k == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (k == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (k == HKEY_USERS) return "HKEY_USERS";
  return nullptr;
}

// Open handles are numbers that are never given out twice, so a handle closed twice, or
// used after its close, is refused rather than taken for another key.
struct Handles {
  std::mutex lock;
  std::unordered_map<std::uintptr_t, std::string> open;  // number to key path
  std::uintptr_t next = 0x10000;
};

Handles& TheHandles() {
  static auto* handles = new Handles;
  return *handles;
}

// Full path of a key handle; false for a handle that is neither a root nor open.
bool PathOf(HKEY k, std::string& path) {
  if (!k) return false;
  if (const char* root = RootName(k)) {
    path = root;
    return true;
  }
  Handles& h = TheHandles();
  std::lock_guard guard(h.lock);
  auto it = h.open.find(reinterpret_cast<std::uintptr_t>(k));
  if (it == h.open.end()) return false;
  path = it->second;
  return true;
}

// Joins a sub key (backslash-separated, empty parts ignored) to a parent path.
std::string Join(const std::string& parent, LPCSTR sub) {
  std::string out = parent;
  std::string part;
  for (const char* p = sub ? sub : "";; ++p) {
    if (*p == '\\' || *p == 0) {
      if (!part.empty()) out += "\\" + part;
      part.clear();
      if (*p == 0) break;
    } else {
      part += *p;
    }
  }
  return out;
}

bool IsRootPath(const std::string& lower) {
  return lower == "hkey_classes_root" || lower == "hkey_current_user" || lower == "hkey_local_machine" ||
         lower == "hkey_users";
}

bool Exists(Store& s, const std::string& path) {
  std::string lower = Lower(path);
  return IsRootPath(lower) || s.Keys().count(lower) != 0;
}

Key* Find(Store& s, HKEY k) {
  std::string path;
  if (!PathOf(k, path)) return nullptr;
  std::string lower = Lower(path);
  auto it = s.Keys().find(lower);
  if (it == s.Keys().end()) {
    if (!IsRootPath(lower)) return nullptr;
    it = s.Keys().try_emplace(lower).first;  // root keys always exist
    it->second.path = path;
  }
  return &it->second;
}

bool IsOpen(HKEY k) {
  std::string path;
  return PathOf(k, path);
}

HKEY NewHandle(const std::string& path) {
  Handles& h = TheHandles();
  std::lock_guard guard(h.lock);
  std::uintptr_t number = h.next++;
  h.open.emplace(number, path);
  return reinterpret_cast<HKEY>(number);
}

// A value with more than one line (names that differ only in case) loses the lines it
// was read from when it is set or deleted: said, with the lines, so that none goes unseen.
void SayLinesGo(Store& s, const Key& key, const Value& v, const char* why) {
  if (v.shadowed.empty()) return;
  s.Say(s.File() + ": [" + key.path + "] " + plat::reg::LinesOf(v) + " are lines of one value; " + why);
}

}  // namespace

LONG RegCreateKeyEx(HKEY parent, LPCSTR subKey, DWORD, HKEY* result, DWORD* disposition) {
  std::string base;
  if (!result || !PathOf(parent, base)) return ERROR_INVALID_PARAMETER;
  Store& s = Store::Instance();
  Locked lock(s);
  WriteLock fileLock(s);  // read, change and write as one step among all programs
  s.Refresh();
  if (!Exists(s, base)) return ERROR_FILE_NOT_FOUND;
  std::string full = Join(base, subKey);
  bool created = false;
  // Create every missing key along the path, so that enumeration sees each level.
  std::string walk = base;
  std::string rest = full.substr(base.size());
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t next = rest.find('\\', pos + 1);
    if (next == std::string::npos) next = rest.size();
    walk += rest.substr(pos, next - pos);
    pos = next;
    Key& k = s.Keys()[Lower(walk)];
    if (k.path.empty()) {
      k.path = walk;
      created = true;
    }
  }
  if (created && !s.Save()) return ERROR_WRITE_FAULT;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(full);
  return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY parent, LPCSTR subKey, DWORD, HKEY* result) {
  std::string base;
  if (!result || !PathOf(parent, base)) return ERROR_INVALID_PARAMETER;
  Store& s = Store::Instance();
  Locked lock(s);
  s.Refresh();
  std::string full = Join(base, subKey);
  if (!Exists(s, full)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(full);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (RootName(key)) return ERROR_SUCCESS;
  Handles& h = TheHandles();
  std::lock_guard guard(h.lock);
  return h.open.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* type, BYTE* data, DWORD* size) {
  Store& s = Store::Instance();
  Locked lock(s);
  s.Refresh();
  Key* k = Find(s, key);
  if (!k) return IsOpen(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
  auto it = k->values.find(Lower(name ? name : ""));
  if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
  const Value& v = it->second;
  if (type) *type = v.type;
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD need = static_cast<DWORD>(v.data.size());
  if (data) {
    if (*size < need) {
      *size = need;
      return ERROR_MORE_DATA;
    }
    if (need) std::memcpy(data, v.data.data(), need);
  }
  *size = need;
  return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size) {
  if (size && !data) return ERROR_INVALID_PARAMETER;
  Store& s = Store::Instance();
  Locked lock(s);
  WriteLock fileLock(s);  // read, change and write as one step among all programs
  s.Refresh();
  Key* k = Find(s, key);
  if (!k) return IsOpen(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
  Value v;
  v.name = name ? name : "";
  v.type = type;
  v.data.assign(data, data + size);
  if (type == REG_SZ) {
    // Keep text up to its first zero, and always store it terminated.
    auto zero = std::find(v.data.begin(), v.data.end(), BYTE{0});
    v.data.erase(zero, v.data.end());
    v.data.push_back(0);
  }
  const std::string lower = Lower(v.name);
  if (auto it = k->values.find(lower); it != k->values.end()) {
    // Set to what it holds already: nothing changes, and its lines stay as they were written.
    if (it->second.type == v.type && it->second.data == v.data) return ERROR_SUCCESS;
    SayLinesGo(s, *k, it->second, "the value is set, and its one line takes their place");
  }
  k->values[lower] = std::move(v);
  return s.Save() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValue(HKEY key, LPCSTR name) {
  Store& s = Store::Instance();
  Locked lock(s);
  WriteLock fileLock(s);  // read, change and write as one step among all programs
  s.Refresh();
  Key* k = Find(s, key);
  if (!k) return IsOpen(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
  auto it = k->values.find(Lower(name ? name : ""));
  if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
  SayLinesGo(s, *k, it->second, "the value is deleted with every line");
  k->values.erase(it);
  return s.Save() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteKey(HKEY parent, LPCSTR subKey) {
  std::string base;
  if (!PathOf(parent, base) || !subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  Store& s = Store::Instance();
  Locked lock(s);
  WriteLock fileLock(s);  // read, change and write as one step among all programs
  s.Refresh();
  std::string lower = Lower(Join(base, subKey));
  auto it = s.Keys().find(lower);
  if (it == s.Keys().end()) return ERROR_FILE_NOT_FOUND;
  auto child = s.Keys().lower_bound(lower + "\\");
  if (child != s.Keys().end() && child->first.compare(0, lower.size() + 1, lower + "\\") == 0)
    return ERROR_ACCESS_DENIED;
  s.Keys().erase(it);
  return s.Save() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize) {
  std::string base;
  if (!PathOf(key, base) || !name) return ERROR_INVALID_PARAMETER;
  Store& s = Store::Instance();
  Locked lock(s);
  s.Refresh();
  std::string prefix = Lower(base) + "\\";
  DWORD n = 0;
  for (auto it = s.Keys().lower_bound(prefix); it != s.Keys().end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    if (it->first.find('\\', prefix.size()) != std::string::npos) continue;  // deeper
    if (n++ != index) continue;
    std::string leaf = it->second.path.substr(prefix.size());
    if (leaf.size() + 1 > nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, leaf.c_str(), leaf.size() + 1);
    return ERROR_SUCCESS;
  }
  return ERROR_NO_MORE_ITEMS;
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* type, BYTE* data,
                  DWORD* dataSize) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Store& s = Store::Instance();
  Locked lock(s);
  s.Refresh();
  Key* k = Find(s, key);
  if (!k) return IsOpen(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  auto it = k->values.begin();
  std::advance(it, index);
  const Value& v = it->second;
  if (v.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  std::memcpy(name, v.name.c_str(), v.name.size() + 1);
  *nameSize = static_cast<DWORD>(v.name.size());
  if (type) *type = v.type;
  if (dataSize) {
    if (data && *dataSize < v.data.size()) {
      *dataSize = static_cast<DWORD>(v.data.size());
      return ERROR_MORE_DATA;
    }
    if (data && !v.data.empty()) std::memcpy(data, v.data.data(), v.data.size());
    *dataSize = static_cast<DWORD>(v.data.size());
  }
  return ERROR_SUCCESS;
}

}  // namespace win

namespace plat {
std::string RegistryFile() { return reg::Store::Instance().File(); }
}  // namespace plat
