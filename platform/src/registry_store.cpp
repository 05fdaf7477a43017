#include "registry_store.h"

#include "platform/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace plat::reg {

namespace {

constexpr const char* kMagic = "zembra-registry 1";

std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted, escaped text starting at s[pos] == '"'; pos ends after the closing quote.
bool Unquote(const std::string& s, size_t& pos, std::string& out) {
  if (pos >= s.size() || s[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < s.size()) {
    char c = s[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= s.size()) return false;
    char e = s[pos++];
    if (e == 'x') {
      if (pos + 2 > s.size()) return false;
      int hi = HexDigit(s[pos]), lo = HexDigit(s[pos + 1]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      pos += 2;
    } else {
      out += e;
    }
  }
  return false;
}

bool StampOf(const std::string& file, long long stamp[3]) {
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return false;
  stamp[0] = static_cast<long long>(st.st_ino);
  stamp[1] = static_cast<long long>(st.st_size);
  stamp[2] = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

Store& Store::Instance() {
  static Store store;
  return store;
}

std::string Store::File() {
  if (const char* env = std::getenv("ZEMBRA_REGISTRY"); env && *env) return env;
  return ConfigFolder() + "registry";
}

void Store::Refresh() {
  std::string file = File();
  long long stamp[3];
  if (!StampOf(file, stamp)) {
    if (file != m_file) {  // a new file that does not exist yet: start empty
      m_keys.clear();
      m_file = file;
      m_stamp[0] = m_stamp[1] = m_stamp[2] = -1;
    }
    return;
  }
  if (file == m_file && std::memcmp(stamp, m_stamp, sizeof stamp) == 0) return;
  if (!Load(file)) {
    std::fprintf(stderr, "registry: %s is damaged; lines that could not be read are ignored\n",
                 file.c_str());
  }
  m_file = file;
  std::memcpy(m_stamp, stamp, sizeof stamp);
}

bool Store::Load(const std::string& file) {
  m_keys.clear();
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) return false;
  bool clean = true;
  Key* current = nullptr;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      std::string path = line.substr(1, line.size() - 2);
      // Every key below the root has its parents, also when the file lacks their lines.
      size_t root = path.find('\\');
      for (size_t next = root == std::string::npos ? root : path.find('\\', root + 1);
           next != std::string::npos; next = path.find('\\', next + 1)) {
        Key& parent = m_keys[Lower(path.substr(0, next))];
        if (parent.path.empty()) parent.path = path.substr(0, next);
      }
      Key& k = m_keys[Lower(path)];
      if (k.path.empty()) k.path = path;
      current = &k;
      continue;
    }
    size_t pos = 0;
    std::string name;
    if (!current || !Unquote(line, pos, name) || pos >= line.size() || line[pos] != '=') {
      clean = false;
      continue;
    }
    ++pos;
    Value v;
    v.name = name;
    if (line.compare(pos, 3, "sz:") == 0) {
      pos += 3;
      std::string text;
      if (!Unquote(line, pos, text)) {
        clean = false;
        continue;
      }
      v.type = win::REG_SZ;
      v.data.assign(text.begin(), text.end());
      v.data.push_back(0);
    } else if (line.compare(pos, 6, "dword:") == 0) {
      char* end = nullptr;
      unsigned long n = std::strtoul(line.c_str() + pos + 6, &end, 10);
      if (end == line.c_str() + pos + 6 || *end) {
        clean = false;
        continue;
      }
      v.type = win::REG_DWORD;
      DWORD d = static_cast<DWORD>(n);
      v.data.resize(4);
      std::memcpy(v.data.data(), &d, 4);
    } else if (line.compare(pos, 4, "hex(") == 0) {
      char* end = nullptr;
      unsigned long t = std::strtoul(line.c_str() + pos + 4, &end, 10);
      if (!end || end[0] != ')' || end[1] != ':') {
        clean = false;
        continue;
      }
      v.type = static_cast<DWORD>(t);
      const char* p = end + 2;
      bool ok = true;
      while (*p) {
        int hi = HexDigit(p[0]), lo = hi < 0 ? -1 : HexDigit(p[1]);
        if (lo < 0) {
          ok = false;
          break;
        }
        v.data.push_back(static_cast<BYTE>(hi * 16 + lo));
        p += 2;
      }
      if (!ok) {
        clean = false;
        continue;
      }
      if (v.type == win::REG_SZ) {
        // Text is handed out terminated, also when the file holds it as raw bytes.
        v.data.erase(std::find(v.data.begin(), v.data.end(), BYTE{0}), v.data.end());
        v.data.push_back(0);
      }
    } else {
      clean = false;
      continue;
    }
    current->values[Lower(name)] = std::move(v);
  }
  return clean;
}

bool Store::Save() {
  std::string file = File();
  std::ostringstream out;
  out << kMagic << '\n';
  for (const auto& [lower, key] : m_keys) {
    out << '[' << key.path << "]\n";
    for (const auto& [lname, v] : key.values) {
      out << '"' << Escape(v.name) << "\"=";
      if (v.type == win::REG_SZ && !v.data.empty() && v.data.back() == 0) {
        out << "sz:\"" << Escape(std::string(v.data.begin(), v.data.end() - 1)) << '"';
      } else if (v.type == win::REG_DWORD && v.data.size() == 4) {
        DWORD d;
        std::memcpy(&d, v.data.data(), 4);
        out << "dword:" << d;
      } else {
        out << "hex(" << v.type << "):";
        char buf[3];
        for (BYTE b : v.data) {
          std::snprintf(buf, sizeof buf, "%02x", b);
          out << buf;
        }
      }
      out << '\n';
    }
  }
  if (!WriteFileAtomically(file, out.str())) return false;
  m_file = file;
  StampOf(file, m_stamp);
  return true;
}

}  // namespace plat::reg
