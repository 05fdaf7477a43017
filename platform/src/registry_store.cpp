#include "registry_store.h"

#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Reads the data of a value line from pos (just after its '='): "sz:" and a quoted text,
// "dword:" and a decimal number of 0 to 4294967295, or "hex(TYPE):" and hex byte pairs.
// False when the data is none of these.
bool ReadValueData(const std::string& line, size_t pos, Value& v) {
  if (line.compare(pos, 3, "sz:") == 0) {
    pos += 3;
    std::string text;
    if (!Unquote(line, pos, text)) return false;
    v.type = win::REG_SZ;
    v.data.assign(text.begin(), text.end());
    v.data.push_back(0);
    return true;
  }
  if (line.compare(pos, 6, "dword:") == 0) {
    const char* digits = line.c_str() + pos + 6;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(digits, &end, 10);
    // Never wrapped, clamped or cut to 32 bits: a number outside a dword's range is no dword.
    if (end == digits || *end || errno == ERANGE || n < 0 || n > 0xFFFFFFFFLL) return false;
    const DWORD d = static_cast<DWORD>(n);
    v.type = win::REG_DWORD;
    v.data.resize(4);
    std::memcpy(v.data.data(), &d, 4);
    return true;
  }
  if (line.compare(pos, 4, "hex(") == 0) {
    char* end = nullptr;
    const unsigned long t = std::strtoul(line.c_str() + pos + 4, &end, 10);
    if (!end || end[0] != ')' || end[1] != ':') return false;
    std::vector<BYTE> bytes;
    for (const char* p = end + 2; *p; p += 2) {
      const int hi = HexDigit(p[0]), lo = hi < 0 ? -1 : HexDigit(p[1]);
      if (lo < 0) return false;
      bytes.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    v.type = static_cast<DWORD>(t);
    v.data = std::move(bytes);
    if (v.type == win::REG_SZ) {
      // Text is handed out terminated, also when the file holds it as raw bytes.
      v.data.erase(std::find(v.data.begin(), v.data.end(), BYTE{0}), v.data.end());
      v.data.push_back(0);
    }
    return true;
  }
  return false;
}

// A line kept as it was read, with its end: reading drops one carriage return before the
// line feed, so a line that still ends in one had two.
std::string Restored(const std::string& line) {
  return !line.empty() && line.back() == '\r' ? line + "\r\n" : line + "\n";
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

std::string LineOf(const Value& v) {
  if (!v.line.empty()) return v.line;
  std::ostringstream out;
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
  return out.str();
}

std::string LinesOf(const Value& v) {
  std::vector<std::string> lines = v.shadowed;
  lines.push_back(LineOf(v));
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += i + 1 == lines.size() ? " and " : ", ";
    out += lines[i].size() > 80 ? lines[i].substr(0, 80) + "..." : lines[i];
  }
  return out;
}

namespace {
std::atomic<RegistryReporter> g_reporter{nullptr};
}  // namespace

void Store::Say(const std::string& text) {
  std::fprintf(stderr, "registry: %s\n", text.c_str());
  m_said.push_back(text);
}

Locked::~Locked() {
  const std::vector<std::string> said = m_store.TakeSaid();
  m_store.Lock().unlock();
  if (const RegistryReporter reporter = g_reporter.load())
    for (const std::string& text : said) reporter(text.c_str());
}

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
    if (errno != ENOENT && errno != ENOTDIR) {
      // There is something, but it cannot even be looked at.
      if (!m_unreadable || file != m_file)
        Say(file + " cannot be read (" + std::strerror(errno) + "); nothing is written to it");
      m_keys.clear();
      m_unread.clear();
      m_unreadable = true;
      m_file = file;
      m_stamp[0] = m_stamp[1] = m_stamp[2] = -1;
      return;
    }
    if (file != m_file || m_unreadable) {  // a new file that does not exist yet: start empty
      m_keys.clear();
      m_unread.clear();
      m_unreadable = false;
      m_file = file;
      m_stamp[0] = m_stamp[1] = m_stamp[2] = -1;
    }
    return;
  }
  if (file == m_file && std::memcmp(stamp, m_stamp, sizeof stamp) == 0) return;
  const bool wasUnreadable = m_unreadable && file == m_file;
  // What a file holds is said once: a write reads the file again under its lock.
  const bool told = file == m_toldFile && std::memcmp(stamp, m_toldStamp, sizeof stamp) == 0;
  switch (Load(file)) {
    case LoadResult::Clean: break;
    case LoadResult::Damaged:
      if (!told)
        Say(file + " is damaged; lines that could not be read are kept as they are");
      break;
    case LoadResult::Unreadable:
      if (!wasUnreadable)
        Say(file + " cannot be read (" + m_why + "); nothing is written to it");
      break;
  }
  if (!told)
    for (const std::string& note : m_notes) Say(file + ": " + note);
  m_file = m_toldFile = file;
  std::memcpy(m_stamp, stamp, sizeof stamp);
  std::memcpy(m_toldStamp, stamp, sizeof stamp);
}

Store::LoadResult Store::Load(const std::string& file) {
  m_keys.clear();
  m_unread.clear();
  m_notes.clear();
  m_unreadable = false;
  // Without blocking, and only a regular file: a FIFO would wait for a writer for ever.
  int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  m_why = fd < 0 ? std::strerror(errno) : "";
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    fd = -1;
    m_why = "not a regular file";
  }
  std::string text;
  bool readable = fd >= 0;
  while (readable) {
    char buf[65536];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      m_why = std::strerror(errno);
      readable = false;
    }
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  if (fd >= 0) close(fd);
  if (!readable) {
    m_unreadable = true;
    return LoadResult::Unreadable;
  }
  bool clean = true;
  Parse(text, clean);
  return clean ? LoadResult::Clean : LoadResult::Damaged;
}

void Store::Parse(const std::string& text, bool& clean) {
  // Lines end in LF or CRLF; a UTF-8 byte-order mark before the header is skipped.
  std::vector<std::string> lines;
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  size_t first = 0;
  if (!lines.empty() && lines[0] == kMagic)
    first = 1;
  else if (!text.empty())
    clean = false;  // no header: every line is still read for what it holds
  Key* current = nullptr;
  std::map<const Value*, std::string> read;  // the line each value was read from
  // A line that cannot be read stays where it was, to be written back untouched.
  auto keep = [&](const std::string& line) {
    clean = false;
    (current ? current->unread : m_unread).push_back(line);
  };
  for (size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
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
      keep(line);
      continue;
    }
    ++pos;
    Value v;
    v.name = name;
    if (!ReadValueData(line, pos, v)) {
      // A value of no kind this store can read (a dword that is no number or outside a
      // dword's range, broken hex or text, a kind of another tool): it exists, with no
      // type and its text as data, and its line is kept as it stands, so that the next
      // write of another value does not turn it into something the player did not write.
      v.type = win::REG_NONE;
      v.data.assign(line.begin() + static_cast<std::ptrdiff_t>(pos), line.end());
      v.line = line;
      m_notes.push_back((line.size() > 80 ? line.substr(0, 80) + "..." : line) + " cannot be read as a text, a dword of 0 to 4294967295 or hex bytes; the line is kept "
                               "as it stands");
    }
    const auto [slot, fresh] = current->values.try_emplace(Lower(name));
    if (!fresh) {
      // The same value again (value names ignore case): as in an import, the later line
      // is the value; the earlier one stays in the file as it stood.
      v.shadowed = std::move(slot->second.shadowed);
      v.shadowed.push_back(read[&slot->second]);
    }
    slot->second = std::move(v);
    read[&slot->second] = line;
  }
  for (const auto& [lower, key] : m_keys)
    for (const auto& [lname, v] : key.values)
      if (!v.shadowed.empty()) {
        Value asRead = v;
        asRead.line = read[&v];
        m_notes.push_back("[" + key.path + "] " + LinesOf(asRead) +
                          " are lines of one value (their names differ only in case): the last is used, and "
                          "every line is kept until the value is set");
      }
}

bool Store::Save() {
  std::string file = File();
  if (m_unreadable) {
    Say(file + " cannot be read; the change is not written, so that nothing in it is lost");
    return false;
  }
  std::ostringstream out;
  out << kMagic << '\n';
  for (const std::string& line : m_unread) out << Restored(line);
  for (const auto& [lower, key] : m_keys) {
    out << '[' << key.path << "]\n";
    for (const auto& [lname, v] : key.values) {
      for (const std::string& line : v.shadowed) out << Restored(line);
      out << (v.line.empty() ? LineOf(v) + '\n' : Restored(v.line));
    }
    for (const std::string& line : key.unread) out << Restored(line);
  }
  if (!WriteFileAtomically(file, out.str())) {
    // Once, until a write succeeds: a program may try at every change.
    if (m_unwritable != file)
      Say(file + " cannot be written (" + (errno ? std::strerror(errno) : "write failed") + "); the change is not saved");
    m_unwritable = file;
    return false;
  }
  m_unwritable.clear();
  m_file = m_toldFile = file;
  StampOf(file, m_stamp);
  std::memcpy(m_toldStamp, m_stamp, sizeof m_stamp);  // what it keeps unread was said when read
  return true;
}

WriteLock::WriteLock(Store& store) {
  // Beside the file, so that every program writing that file meets the same lock.
  const std::string lockFile = store.File() + ".lock";
  m_fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  struct stat st {};
  if (m_fd >= 0 && (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(m_fd);
    m_fd = -1;
  }
  // Without a lock file (a folder nobody may write) the write itself fails later.
  if (m_fd >= 0)
    while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  // Another program may have written since the last look, within the same instant.
  store.ForceReload();
}

WriteLock::~WriteLock() {
  if (m_fd >= 0) close(m_fd);
}

}  // namespace plat::reg

namespace plat {

RegistryReporter SetRegistryReporter(RegistryReporter reporter) { return reg::g_reporter.exchange(reporter); }

}  // namespace plat
