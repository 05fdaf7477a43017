// zvol: the command line and the engine around the commands.
#include <cstdio>
#include <string>
#include <vector>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Object.h"
#include "zvol.h"

namespace zvol {

void Complain(const std::string& text) { std::fprintf(stderr, "zvol: %s\n", text.c_str()); }

void ComplainAboutException(const std::string& prefix) {
  // The text is copied out before Ignore clears the pending exception. A buffer position of zero
  // or less gives an empty string, so nothing is printed.
  std::string messages(_CriticalException.m_MsgBuffer,
                       _CriticalException.m_nBufferPos > 0 ? _CriticalException.m_nBufferPos : 0);
  _CriticalException.Ignore();
  size_t pos = 0;
  do {
    // With "* a\n* b\n" the passes yield "a", then "b", then an empty line at pos 8, the string's
    // size, where substr is still valid; the empty line is dropped below.
    size_t end = messages.find('\n', pos);
    std::string line = messages.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (line.compare(0, 2, "* ") == 0) line.erase(0, 2);
    if (!line.empty()) Complain(prefix + line);
    pos = end == std::string::npos ? end : end + 1;
  } while (pos != std::string::npos);
}

}  // namespace zvol

namespace {

const char kUsage[] =
    "usage: zvol pack OUT.vol FILE_OR_FOLDER...   pack files and folders (aliases relative to each argument)\n"
    "       zvol list VOLUME                       alias, size, packed or stored, time of every item\n"
    "       zvol unpack VOLUME FOLDER              write every item below the folder\n"
    "       zvol verify VOLUME                     exit status 0 only when every item reads back whole\n";

int Run(const std::vector<std::string>& args) {
  const std::string command = args.empty() ? std::string() : args[0];
  // A known command with the wrong number of arguments matches no branch and ends at the usage
  // text on stderr with exit code 2.
  if (command == "pack" && args.size() >= 3)
    return zvol::Pack(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  if (command == "list" && args.size() == 2) return zvol::List(args[1]);
  if (command == "unpack" && args.size() == 3) return zvol::Unpack(args[1], args[2]);
  if (command == "verify" && args.size() == 2) return zvol::Verify(args[1]);
  if (command == "-h" || command == "--help" || command == "help") {
    std::fputs(kUsage, stdout);
    return zvol::kOk;
  }
  std::fputs(kUsage, stderr);
  return zvol::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Volumes are engine objects, which exist while the engine runs.
  qelNoWindowInitEngine();
  // Stays the exit code when Run throws, since the assignment below then never happens.
  int result = zvol::kFailed;
  try {
    result = Run(args);
  } catch (qelCException*) {
    // Reached by exceptions the commands let through, such as one thrown while List reads entries.
    // Catching them here lets the engine shut down before the process returns.
    zvol::ComplainAboutException("");
  }
  qelNoWindowQuitEngine();
  return result;
}
