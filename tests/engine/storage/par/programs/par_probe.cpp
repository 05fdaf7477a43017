// Started with parameters on its command line: prints its names, its command line
// and what the library-wide store finds.
//   PROBE_WRITE="section\key=value"  written through the store first
//   PROBE_QUERIES="section\key;..."  each looked up and printed
#include <cstdio>
#include <cstdlib>
#include <string>

#include "korvel_Par.h"

// Prints the program's names and command line, then uses the library-wide store as two environment
// variables ask. The write comes before the queries, so a query can find what the same run wrote.
// Each step prints a line that a calling test can search for, and exit code 1 means there was no
// store.
qelAPPLICATION("Probe", "Beta")

namespace {

// Cuts at the first backslash; without one, the whole text is the section and the key is empty.
void Split(const std::string& label, std::string& section, std::string& key) {
  size_t slash = label.find('\\');
  section = label.substr(0, slash);
  key = slash == std::string::npos ? std::string() : label.substr(slash + 1);
}

}  // namespace

int main() {
  std::printf("name=%s sub=%s\n", qelCPar::GetApplicationName().c_str(), qelCPar::GetApplicationSubName().c_str());
  std::printf("line=%s\n", qeliParCommandLine().c_str());
  qelCPar* store = qelCPar::Default();
  if (!store) return 1;
  if (const char* write = std::getenv("PROBE_WRITE")) {
    std::string text = write;
    size_t equals = text.find('=');
    std::string section, key;
    Split(text.substr(0, equals), section, key);
    store->SetString(section.c_str(), key.c_str(), text.substr(equals + 1).c_str());
    std::printf("wrote to [%s]\n", store->GetLastOperDevices().c_str());
  }
  // A string must not be built from the null that getenv gives for an unset variable.
  std::string queries = std::getenv("PROBE_QUERIES") ? std::getenv("PROBE_QUERIES") : "";
  size_t pos = 0;
  while (pos < queries.size()) {
    size_t end = queries.find(';', pos);
    if (end == std::string::npos) end = queries.size();
    std::string section, key;
    Split(queries.substr(pos, end - pos), section, key);
    int found = 0;
    std::string value = store->GetString(section.c_str(), key.c_str(), "", &found);
    std::printf("%s\\%s found=%d value=[%s] from=[%s]\n", section.c_str(), key.c_str(), found, value.c_str(),
                store->GetLastOperDevices().c_str());
    // Steps over the semicolon; after the last query this passes the end and stops the loop.
    pos = end + 1;
  }
  return 0;
}
