// The library's own exception and its throw.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "korvel_Exception.h"
#include "korvel_System.h"
#include "platform/process.h"
#include "strings/guarded_format.h"

const CRuntimeClass qelCException::classqelCException = {"qelCException", sizeof(qelCException),
                                                         &CException::classCException};

// Built before the library's load steps and torn down after its unload steps,
// which may still throw.
__attribute__((init_priority(101))) qelCException _CriticalException(0);

namespace {

// The accumulated message is written up to index 4094 at most, its terminating zero included.
constexpr int kMessageEnd = 4094;

std::string Format(LPCSTR format, va_list args) {
  if (!plat::IsReadableString(format)) {
    qelCHECK(false, qelMsgInvalidStringPointer);
    return "<INVALID STRING>";
  }
  char small[512];
  int n = qeli::GuardedVFormat(small, sizeof small, format, args);
  if (n < 0) {
    // An unreadable argument: the log tells so, and the message is the bare format.
    qelLOG('W', "expanding formated string faulted (%s)", format);
    return format;
  }
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string text(static_cast<size_t>(n) + 1, '\0');
  if (qeli::GuardedVFormat(text.data(), text.size(), format, args) < 0) return format;
  text.resize(static_cast<size_t>(n));
  return text;
}

LPCSTR CodeText(DWORD code) {
  switch (code) {
    case qelEXC_FILE: return "File error occured !";
    case qelEXC_FILE_READ: return "File read error occured !";
    case qelEXC_FILE_OPEN_READ: return "An error occured when accesing file for reading !";
    case qelEXC_FILE_OPEN_WRITE: return "An error occured when accessing file for writing !";
    case qelEXC_FILE_WRITE: return "File write error occured !";
    case qelEXC_NO_MEMORY: return "Not enough memory !";
    default: return "Application error occured !";
  }
}

// Appends text to buffer[0..size) holding a terminated text of length used, cutting
// it to the room left; returns the new length.
size_t AppendCut(char* buffer, size_t size, size_t used, const char* text, size_t length) {
  if (used + 1 >= size) return used;
  size_t room = size - 1 - used;
  if (length > room) length = room;
  std::memcpy(buffer + used, text, length);
  buffer[used + length] = 0;
  return used + length;
}

// Step 1 of every throw: only the first throw of a series reaches the developer.
// The release flavour asks nobody.
void AskDeveloper(LPCSTR format, va_list args) {
#if defined(QEL_DIAGNOSTIC)
  if (_CriticalException.IsThrown() || !qelIsDebuggerPresent()) return;
  std::string message = Format(format, args);
  qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('E'), "0", message.c_str(), "Critical exception occured"));
#endif
}

// Adds one entry ("* " and the text, after a line feed when not the first) to the
// exception's message and logs it (kind 'E'). Behind the diagnostic flavour's
// AppendMessage, and behind every throw in both flavours.
void AppendEntry(qelCException& exception, LPCSTR format, va_list args) {
  const std::string text = Format(format, args);
  qelLOG('E', "%s", text.c_str());
  if (exception.m_nBufferPos < 0 || exception.m_nBufferPos > kMessageEnd) exception.m_nBufferPos = kMessageEnd;
  // The entry is cut to the room left, so the buffer never overflows and the
  // start of an over-long message still shows.
  const size_t size = kMessageEnd + 1;
  size_t pos = static_cast<size_t>(exception.m_nBufferPos);
  exception.m_MsgBuffer[pos] = 0;
  if (pos > 0) pos = AppendCut(exception.m_MsgBuffer, size, pos, "\n", 1);
  pos = AppendCut(exception.m_MsgBuffer, size, pos, "* ", 2);
  pos = AppendCut(exception.m_MsgBuffer, size, pos, text.data(), text.size());
  exception.m_nBufferPos = static_cast<int>(pos);
}

}  // namespace

qelCException::qelCException(BOOL autoDelete) : CException(autoDelete), m_MsgBuffer{}, m_nBufferPos(0), m_dwCode(0) {}

qelCException::~qelCException() = default;

const CRuntimeClass* qelCException::GetRuntimeClass() const { return &classqelCException; }

#if defined(QEL_DIAGNOSTIC)
void qelCException::AppendMessage(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  VAppendMessage(format, args);
  va_end(args);
}

void qelCException::VAppendMessage(LPCSTR format, va_list args) { AppendEntry(*this, format, args); }
#endif

BOOL qelCException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!error || maxError == 0) return 0;
  error[0] = 0;
  LPCSTR code = CodeText(m_dwCode);
  size_t used = AppendCut(error, maxError, 0, code, std::strlen(code));
  used = AppendCut(error, maxError, used, "\n\n", 2);
  int length = m_nBufferPos < 0 ? 0 : m_nBufferPos > kMessageEnd ? kMessageEnd : m_nBufferPos;
  if (length > 0) AppendCut(error, maxError, used, m_MsgBuffer, static_cast<size_t>(length));
  return error[0] != 0;
}

int qelCException::ReportError(UINT type, UINT messageId) {
  int result = CException::ReportError(type, messageId);
  Ignore();
  return result;
}

void qelCException::Ignore() {
  m_nBufferPos = 0;
  m_MsgBuffer[0] = 0;
  m_dwCode = 0;
}

void qelThrowException(DWORD code, LPCSTR format, ...) {
  _CriticalException.SetCode(code);
  va_list args;
  va_start(args, format);
  AskDeveloper(format, args);
  AppendEntry(_CriticalException, format, args);
  va_end(args);
  throw &_CriticalException;
}

void qelThrowException(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  AskDeveloper(format, args);
  AppendEntry(_CriticalException, format, args);
  va_end(args);
  throw &_CriticalException;
}
