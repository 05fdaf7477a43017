// The per-user lock that lets another process find a window by class and title.
//
// The lock is an open-file-description lock on a file in the private temporary
// folder, named from the class and the title; the kernel drops it when the
// owner ends, however it ends. The file holds the owner's process and thread
// ids and whether the window is minimised or has the focus. Beside it lies a
// pipe through which another process asks the owner to restore its window or
// bring it to the front; the owner reads it while pumping messages.
#pragma once
#include <memory>
#include <string>

#include "platform/win_types.h"

namespace plat::wnd {

class InstanceLock {
 public:
  // Null when another process holds the lock or the folder cannot be used.
  static std::unique_ptr<InstanceLock> Take(const std::string& className, const std::string& title,
                                            DWORD threadId);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  void Publish(bool iconic, bool foreground);
  // The requests waiting in the pipe, one character each ('R' restore, 'T' top, 'F' front).
  std::string TakeRequests();

 private:
  InstanceLock() = default;
  int m_lockFd = -1;
  int m_pipeFd = -1;
  std::string m_pipePath;
  DWORD m_threadId = 0;
};

std::string LockPathFor(const std::string& className, const std::string& title);

struct RemoteState {
  bool alive = false;
  DWORD processId = 0;
  DWORD threadId = 0;
  bool iconic = false;
  bool foreground = false;
};
RemoteState ReadRemote(const std::string& lockPath);
bool SendRemote(const std::string& lockPath, char request);

}  // namespace plat::wnd
