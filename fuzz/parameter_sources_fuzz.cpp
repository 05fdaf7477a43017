// The parameter store's command-line and environment sources from untrusted bytes.
// Input: "section\0key\0value\0command line". Every parameter the command line gave
// must be found again under its own section and key, a word added at the end must
// read back unless the line had already given its label or was full, and a variable
// set in the environment must read back as it was set.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Par.h"

namespace {

// Opens up the parameters the command line was read into.
struct CommandLine : qelCParCmd {
  using qelCParCmd::qelCParCmd;
  int Count() const { return m_nDataSize; }
  const CDataStruct& At(int i) const { return m_Data[i]; }
};

std::string Next(const std::string& all, std::size_t& pos) {
  const std::size_t zero = all.find('\0', pos);
  if (zero == std::string::npos) {
    std::string rest = all.substr(pos);
    pos = all.size();
    return rest;
  }
  std::string part = all.substr(pos, zero - pos);
  pos = zero + 1;
  return part;
}

void ReadEveryParameter(const std::string& line) {
  CommandLine cmd(line.c_str());
  for (int i = 0; i < cmd.Count(); ++i) {
    const std::string& label = cmd.At(i).m_szSectAndKey;
    const std::size_t slash = label.find('\\');
    if (slash == std::string::npos) std::abort();
    const std::string section = label.substr(0, slash), key = label.substr(slash + 1);
    int found = 0;
    cmd.GetString(section.c_str(), key.c_str(), "", &found);
    if (!found) std::abort();  // read in, but not found under its own name
    volatile long n = cmd.GetInt(section.c_str(), key.c_str(), 0);
    volatile float f = cmd.GetFloat(section.c_str(), key.c_str(), 0.0f);
    (void)n;
    (void)f;
  }
}

void AddedWordReadsBack(const std::string& line) {
  const std::string added = line + " FuzzSect\\FuzzKey=fuzz-value";
  CommandLine before(line.c_str());
  if (before.Count() >= qelCParCmd::PARAMS_NUMBER - 1 || before.Exists("FuzzSect", "FuzzKey")) return;
  // A quote left open swallows the word into the one before it.
  std::size_t quotes = 0;
  for (char c : line) quotes += c == '"';
  if (quotes % 2) return;
  CommandLine after(added.c_str());
  if (after.GetString("FuzzSect", "FuzzKey", "") != "fuzz-value") std::abort();
}

void EnvironmentReadsBack(const std::string& section, const std::string& key, const std::string& value) {
  if (key.empty() || (section + key).find('=') != std::string::npos) return;
  const std::string name = qelCParEnv::MakeLabel(section.c_str(), key.c_str());
  if (setenv(name.c_str(), value.c_str(), 1) != 0) return;
  qelCParEnv env;
  int found = 0;
  if (env.GetString(section.c_str(), key.c_str(), "", &found) != value || !found) std::abort();
  volatile long n = env.GetInt(section.c_str(), key.c_str(), 0);
  volatile float f = env.GetFloat(section.c_str(), key.c_str(), 0.0f);
  (void)n;
  (void)f;
  BYTE bytes[64];
  DWORD room = sizeof bytes;
  env.GetBinary(section.c_str(), key.c_str(), bytes, &room);
  unsetenv(name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  const std::string section = Next(all, pos), key = Next(all, pos), value = Next(all, pos);
  std::string line = all.substr(pos);
  line = line.substr(0, line.find('\0'));
  ReadEveryParameter(line);
  AddedWordReadsBack(line);
  EnvironmentReadsBack(section, key, value);
  return 0;
}
