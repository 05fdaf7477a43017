// The per-user lock that lets another process find a window by class and title.
//
// The lock is an open-file-description lock on a file in the private temporary
// folder, named from the class and the title; the kernel drops it when the
// owner ends, however it ends. The file holds the owner's process and thread
// ids and whether the window is minimised or has the focus. Beside it lies a
// pipe through which another process asks the owner to restore its window or
// bring it to the front; the owner reads it while pumping messages.
//
// A program may claim the lock before its window exists (ClaimWindowName), so that of
// several copies started together exactly one goes on; it then keeps the lock until it
// ends, and its window, once created, holds the same lock.
#pragma once
#include <memory>
#include <string>

#include "platform/win_types.h"
#include "platform/window.h"

namespace plat::wnd {

class InstanceLock {
 public:
  // Null when another process holds the lock or the folder cannot be used. A lock this
  // process claimed for the class and title is taken over, and outlives the window.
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
  bool m_claimed = false;  // the process's claim holds the lock; closing m_lockFd keeps it
};

// ClaimWindowName (window.h): the lock for the class and title, taken for the rest of
// this process's life before any window. Until a window of the name is created, the lock's
// record says that there is none, so FindWindow elsewhere finds nothing yet.
WindowNameClaim ClaimLock(const std::string& className, const std::string& title);
void ReleaseClaim();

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
