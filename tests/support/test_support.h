// Helpers for tests: private folders, starting helper programs, reading files.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder below the system's temporary folder, removed with its content at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// Private surroundings for a test program, made once as a static object of it: its own
// folder below the build tree (emptied when the program starts and kept afterwards, so
// the engine's last log lines at unload still have a place), holding the engine's
// temporary folder (the log goes there), the registry file and the configuration and
// data folders; unattended message boxes answered by `answers`; headless SDL drivers. The
// shards of one program (GTEST_SHARD_INDEX) get a folder each.
class PrivateEnvironment {
 public:
  explicit PrivateEnvironment(const char* answers = "ignore,ok");
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

struct RunResult {
  int exitCode = -1;  // the exit status, or 128 + signal number
  std::string output;  // standard output and standard error together
};

// Starts a program from the build's bin folder (or an absolute path) with extra
// environment settings and waits for it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env);

// A program started as RunProgram starts it, running beside the test until Wait or Stop
// (or the destructor, which stops it).
class RunningProgram {
 public:
  RunningProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  bool Started() const { return m_pid > 0; }
  // Holds it where it is (it does nothing until Resume), and lets it go on.
  void Pause();
  void Resume();
  // Waits for its end; Stop ends it first (SIGTERM; a paused one is let go on to take it).
  RunResult Wait();
  RunResult Stop();

 private:
  int m_pid = -1;
  std::string m_output;  // the file its standard output and error go to
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
std::string BinPath(const std::string& program);

}  // namespace testing_support
