/*
 * Starts helper programs for tests as child processes, collects their output, and sets up private
 * folders and environment variables. A RunningProgram copies this process's environment, lays the
 * caller's settings over it, and spawns the child with its output going to a temporary file.
 * Whatever PrivateEnvironment has set by then therefore reaches the child too. Wait reaps the
 * child and reads that file back; Stop signals first and then goes through Wait, and RunProgram is
 * a RunningProgram waited for at once. A positive m_pid marks a child not yet reaped, and the
 * signalling and waiting code depends on it.
 */
#include "test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "zembra-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) std::abort();
  m_path = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_path, ec);
}

PrivateEnvironment::PrivateEnvironment(const char* answers) {
  std::error_code ec;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
  m_path = std::string(ZEMBRA_TEST_BIN) + "/../test-home/" + (program.empty() ? "test" : program);
  // The shards of one program run side by side: each keeps a folder of its own.
  if (const char* shard = std::getenv("GTEST_SHARD_INDEX"); shard && *shard) m_path += std::string("-") + shard;
  std::filesystem::remove_all(m_path, ec);
  std::filesystem::create_directories(m_path + "/temp", ec);
  setenv("ZEMBRA_TEMP", File("temp").c_str(), 1);
  setenv("ZEMBRA_REGISTRY", File("registry").c_str(), 1);
  setenv("XDG_CONFIG_HOME", File("config").c_str(), 1);
  setenv("XDG_DATA_HOME", File("data").c_str(), 1);
  setenv("ZEMBRA_MSGBOX", answers, 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string BinPath(const std::string& program) {
  if (!program.empty() && program[0] == '/') return program;
  return std::string(ZEMBRA_TEST_BIN) + "/" + program;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& env) {
  m_output = (std::filesystem::temp_directory_path() / "zembra-run-XXXXXX").string();
  int fd = mkstemp(m_output.data());
  if (fd < 0) {
    // With the path cleared and m_pid still -1, Wait returns exit code -1 and no output, and the
    // destructor has nothing to delete.
    m_output.clear();
    return;
  }

  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    // Splits at the first '=' only, so "A=b=c" gives the name A and the value "b=c".
    size_t eq = kv.find('=');
    if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) merged[k] = v;
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : merged) envStrings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // These pointers lead into envStrings, which must not grow or go away before the spawn.
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::string path = BinPath(program);
  std::vector<std::string> argStrings{path};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both streams share one open file and so one write position: they are kept in the order
  // written, and neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) m_pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
}

RunningProgram::~RunningProgram() {
  if (m_pid > 0) Stop();
  if (!m_output.empty()) unlink(m_output.c_str());
}

void RunningProgram::Pause() {
  if (m_pid > 0) kill(m_pid, SIGSTOP);
}

void RunningProgram::Resume() {
  if (m_pid > 0) kill(m_pid, SIGCONT);
}

RunResult RunningProgram::Wait() {
  RunResult result;
  if (m_pid > 0) {
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Forgetting the pid keeps a later Stop or the destructor from signalling a number the system
    // may have given to another process.
    m_pid = -1;
    // A child ended by SIGTERM (15) gives 128 + 15 = 143.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  if (!m_output.empty()) result.output = ReadFile(m_output);
  return result;
}

RunResult RunningProgram::Stop() {
  if (m_pid > 0) {
    // SIGTERM stays pending while the child is paused, so sending it before SIGCONT means the
    // child meets it as soon as it goes on.
    kill(m_pid, SIGTERM);
    kill(m_pid, SIGCONT);
  }
  return Wait();
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env) {
  return RunningProgram(program, args, env).Wait();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace testing_support
