// Engine exceptions and crash reports.
#pragma once
#include <cstdarg>

#include "korvel_Diag.h"
#include "platform/class_library.h"

// Error codes of the engine exception.
constexpr DWORD qelEXC_FILE = 0x10000;
constexpr DWORD qelEXC_FILE_READ = 0x10001;
constexpr DWORD qelEXC_FILE_OPEN_READ = 0x10002;
constexpr DWORD qelEXC_FILE_OPEN_WRITE = 0x10004;
constexpr DWORD qelEXC_FILE_WRITE = 0x10008;
constexpr DWORD qelEXC_NO_MEMORY = 0x20000;

// The library's own exception. One library-wide instance, _CriticalException,
// is thrown by pointer; its auto-delete flag is off, so a catcher's Delete leaves
// it alone and its message stays until Ignore or ReportError.
class QEL_API qelCException : public CException {
 public:
  explicit qelCException(BOOL autoDelete = 1);
  ~qelCException() override;
  const CRuntimeClass* GetRuntimeClass() const override;

  // The code's text, "\n\n" and the accumulated message, cut to size - 1 characters.
  BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
  // The error box with that text, then Ignore.
  int ReportError(UINT type = win::MB_OK, UINT messageId = 0) override;

#if defined(QEL_DIAGNOSTIC)
  // Adds one entry ("* " and the text, after a line feed when not the first) and logs it (kind 'E').
  void AppendMessage(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
  void VAppendMessage(LPCSTR format, va_list args);
#endif

  void SetCode(DWORD code) { m_dwCode = code; }
  DWORD GetCode() const { return m_dwCode; }
  // Empties the message and clears the code.
  void Ignore();
  BOOL IsThrown() const { return m_nBufferPos > 0; }

  static const CRuntimeClass classqelCException;

  char m_MsgBuffer[4096];
  int m_nBufferPos;
  DWORD m_dwCode;
};

extern QEL_API qelCException _CriticalException;

// Append the message to the library-wide exception and throw a pointer to it.
// In the diagnostic flavour the first throw of a series (no message pending) asks
// the developer when a debugger is present.
[[noreturn]] QEL_API void qelThrowException(DWORD code, LPCSTR format, ...)
    __attribute__((format(printf, 2, 3)));
[[noreturn]] QEL_API void qelThrowException(LPCSTR format, ...) __attribute__((format(printf, 1, 2)));

// The crash report and the call-stack dumps belong to the diagnostic flavour; the
// release flavour leaves processor faults to the system.
#if defined(QEL_DIAGNOSTIC)
// The crash report's name of a processor exception code ("Unknown Exception" when not listed).
QEL_API LPCSTR qeliExceptionName(DWORD code);

// Logs the call stack: "%s. Dumping call stack:" with the reason, then one line a frame,
// at most 34. pointers: the processor state to walk from (the win::EXCEPTION_POINTERS
// of a fault), or null for the caller's own state, where frame 0 is this function and
// frame 1 its caller; skip: frames to leave out at the top.
QEL_API void qeliDumpCallStack(LPCSTR reason, int skip, const void* pointers);

// Installs the crash report as the process's fault handler at library load
// (keeping what was there before) and puts the previous one back at unload.
void qeliInstallCrashHandler();
void qeliRemoveCrashHandler();
#endif
