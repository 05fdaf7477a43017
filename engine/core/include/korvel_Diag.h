// Source ids, the log, failed checks and message boxes.
//
// The diagnostic flavour (QEL_DIAGNOSTIC) logs through qelCDiag with the calling
// line's source id and kind, and runs failed checks through the assertion box.
// The release flavour (QEL_RELEASE) has neither: qelLOG writes the bare message
// through qeliReleaseWriteToLog and the checks compile to nothing, so the same
// call sites build against either flavour.
#pragma once
#include <cstdarg>

#include "korvel_Base.h"

#if defined(QEL_DIAGNOSTIC) && defined(QEL_RELEASE)
#error "a build is either diagnostic (QEL_DIAGNOSTIC) or release (QEL_RELEASE), not both"
#endif

namespace win {
struct EXCEPTION_POINTERS;
}

// Identifies a call site: source file, line, kind letter and the file's time stamp.
class QEL_API qelSID {
 public:
  qelSID() : m_lpszFile(nullptr), m_nLine(0), m_nKind(0), m_lpszDateTime(nullptr) {}
  qelSID(LPCSTR file, unsigned line, LPCSTR dateTime, unsigned kind)
      : m_lpszFile(file),
        m_nLine(static_cast<WORD>(line)),
        m_nKind(static_cast<WORD>(kind)),
        m_lpszDateTime(dateTime) {}

  LPCSTR GetFile() const { return m_lpszFile; }
  unsigned GetLine() const { return m_nLine; }
  unsigned GetKind() const { return m_nKind; }
  LPCSTR GetDateTime() const { return m_lpszDateTime; }
  // "name.ext(line)", with the markers for unreadable ids and file texts.
  void GetFileLine(char* buffer, unsigned size) const;
  bool IsValid() const;

  LPCSTR m_lpszFile;
  WORD m_nLine;
  WORD m_nKind;
  LPCSTR m_lpszDateTime;
};

#if defined(QEL_DIAGNOSTIC)
class QEL_API qelCDiag {
 public:
  qelCDiag() = default;
  qelCDiag(const qelCDiag&) = default;
  qelCDiag& operator=(const qelCDiag&) = default;
  static qelCDiag Create(qelSID where);

  // One log line of the carried id's kind, file and line (printf-style).
  void WriteToLog(LPCSTR format, ...) const __attribute__((format(printf, 2, 3)));
  void WriteToLogV(LPCSTR format, va_list args) const;

  // The failed-check path: report, dump the stack once, ask, log the answer.
  // Returns -1 (ignore), 0 (terminate) or 1 (debug).
  static long CheckFailed(qelSID where, LPCSTR expression, LPCSTR description, LPCSTR base);

  // The crash report of a processor exception: log lines of the id's kind with the
  // exception, the registers and the call stack, then the assertion box and the end
  // of the process. Returns 0 (let the debugger or the system take over) when a
  // debugger is present or for a breakpoint or single step.
  static LONG ExceptionFilter(qelSID where, win::EXCEPTION_POINTERS* pointers);
  // The process's unhandled-fault filter: ExceptionFilter with the exception module's id, kind 'A'.
  static LONG UnhandledExceptionFilter(win::EXCEPTION_POINTERS* pointers);

  qelSID m_idWhere;
};
#else
// One log line: the formatted message cut to 1022 characters and a line feed,
// to the debugger output and the log file. No kind, no location, no counting.
QEL_API void qeliReleaseWriteToLog(LPCSTR format, ...) __attribute__((format(printf, 1, 2)));
#endif

// The log file's full path ("" before the first line was written).
extern "C" QEL_API LPCSTR qelGetLogName();
// A message box that survives a pending quit request.
QEL_API int qelMessageBox(LPCSTR text, LPCSTR caption, UINT type);
// Ends the process at once with exit code 1.
[[noreturn]] QEL_API void qeliTerminateCurrentProcess();
#if defined(QEL_DIAGNOSTIC)
// Acts on a CheckFailed answer: 0 terminates, 1 breaks into the debugger, else goes on.
QEL_API void qeliActOnAnswer(long answer);
#endif

// The message-box form of the assertion dialog; -1 ignore, 0 abort, 1 debug.
QEL_API int qelAssertBox_Safe(LPCSTR expression, LPCSTR description, LPCSTR application,
                              LPCSTR source, LPCSTR modified, LPCSTR lastError);
QEL_API int qelAssertBox(LPCSTR expression, LPCSTR description, LPCSTR application,
                         LPCSTR source, LPCSTR modified, LPCSTR lastError);

#if defined(QEL_DIAGNOSTIC)
extern QEL_API int qelMaxErrors;
extern QEL_API int qelMaxWarnings;

extern QEL_API LPCSTR qelMsgAssertionFailed;
extern QEL_API LPCSTR qelMsgInvalidReadPointer;
extern QEL_API LPCSTR qelMsgInvalidWritePointer;
extern QEL_API LPCSTR qelMsgInvalidObjectPointer;
extern QEL_API LPCSTR qelMsgInvalidStringPointer;
extern QEL_API LPCSTR qelMsgInvalidParameter;
extern QEL_API LPCSTR qelMsgIllegalOperation;
extern QEL_API LPCSTR qelMsgNotImplemented;
extern QEL_API LPCSTR qelMsgOutOfRange;
extern QEL_API LPCSTR qelMsgUnexpectedValue;
extern QEL_API LPCSTR qelMsgLockedData;
extern QEL_API LPCSTR qelMsgInvalidHandle;
extern QEL_API LPCSTR qelMsgNotInitialized;
extern QEL_API LPCSTR qelMsgDataGuardCorrupted;
extern QEL_API LPCSTR qelMsgImproperObjectKind;
extern QEL_API LPCSTR qelMsgEngineNotInitialized;
extern QEL_API LPCSTR qelMsgNoApplicationName;
extern QEL_API LPCSTR qelMsgInvalidString;
#endif

// A source id of the calling line.
#define qelHERE(kind) qelSID(__FILE__, __LINE__, QEL_FILE_DATE, (kind))

// One log line of the given kind from the calling line (the release flavour
// writes the message alone).
#if defined(QEL_DIAGNOSTIC)
#define qelLOG(kind, ...) qelCDiag::Create(qelHERE(kind)).WriteToLog(__VA_ARGS__)
#else
#define qelLOG(kind, ...) qeliReleaseWriteToLog(__VA_ARGS__)
#endif

// Checks: in diagnostic builds a false condition runs the failed-check path with
// the condition's text and acts on the answer; release builds compile them out.
#if defined(QEL_DIAGNOSTIC)
#define qelCHECK_BASE(expr, desc, base)                                                  \
  do {                                                                                   \
    if (!(expr)) qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('A'), #expr, (desc), (base))); \
  } while (0)
#else
#define qelCHECK_BASE(expr, desc, base) ((void)0)
#endif
// The same check reported under an expression text of its own, for conditions
// whose code reads differently from the text the report must show.
#if defined(QEL_DIAGNOSTIC)
#define qelCHECK_TEXT(expr, text, desc, base)                                            \
  do {                                                                                   \
    if (!(expr)) qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('A'), (text), (desc), (base))); \
  } while (0)
#else
#define qelCHECK_TEXT(expr, text, desc, base) ((void)0)
#endif
#define qelCHECK(expr, desc) qelCHECK_BASE(expr, desc, qelMsgAssertionFailed)
#define qelASSERT(expr) qelCHECK_BASE(expr, nullptr, qelMsgAssertionFailed)
// Checks whose condition must still run in release builds.
#if defined(QEL_DIAGNOSTIC)
#define qelVERIFY(expr, desc) qelCHECK(expr, desc)
#else
#define qelVERIFY(expr, desc) ((void)(expr))
#endif
