// Bounded printf-style formatting. The format is walked twice with the same
// reading of its arguments: once to estimate the length, once to write the text
// conversion by conversion with the runtime's bounded formatting. Text arguments
// are probed before they are read, so a bad pointer is reported, not followed.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "korvel_String.h"
#include "platform/process.h"

namespace {

constexpr const char* kNullText = "(null)";
constexpr const char* kInvalidText = "<Invalid LPCSTR>";
constexpr std::size_t kPage = 4096;

// Length of a text up to its zero or to max bytes, reading page by page; false
// when a page on the way cannot be read.
bool ReadableLength(const char* s, std::size_t max, std::size_t& len) {
  len = 0;
  while (len < max) {
    std::size_t chunk = kPage - (reinterpret_cast<std::uintptr_t>(s + len) & (kPage - 1));
    if (chunk > max - len) chunk = max - len;
    if (!plat::IsReadable(s + len, chunk)) return false;
    if (const void* zero = std::memchr(s + len, 0, chunk)) {
      len = static_cast<std::size_t>(static_cast<const char*>(zero) - s);
      return true;
    }
    len += chunk;
  }
  return true;
}

// A wide text as narrow bytes: characters beyond 7 bits become '?', so the
// length is the same whatever the locale. False when it cannot be read.
bool NarrowFromWide(const wchar_t* w, std::size_t max, std::string& out) {
  out.clear();
  const char* bytes = reinterpret_cast<const char*>(w);
  std::size_t done = 0;
  while (out.size() < max) {
    std::size_t chunk = kPage - (reinterpret_cast<std::uintptr_t>(bytes + done) & (kPage - 1));
    chunk = chunk < sizeof(wchar_t) ? sizeof(wchar_t) : chunk - chunk % sizeof(wchar_t);
    if (!plat::IsReadable(bytes + done, chunk)) return false;
    for (std::size_t i = 0; i < chunk && out.size() < max; i += sizeof(wchar_t)) {
      wchar_t c;
      std::memcpy(&c, bytes + done + i, sizeof c);
      if (c == 0) return true;
      out += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    }
    done += chunk;
  }
  return true;
}

enum class Size { None, Char, Short, Long, LongLong, LongDouble, SizeT, IntMax, PtrDiff };

struct Spec {
  bool alt = false;        // '#'
  bool left = false;       // '-'
  bool plus = false;       // '+'
  bool zero = false;       // '0'
  bool blank = false;      // ' '
  int width = -1;          // -1: none
  int precision = -1;      // -1: none
  Size size = Size::None;
  char conv = 0;
};

enum class Kind { Signed, Unsigned, Double, LongDouble, Pointer, Char, Text, Count, Literal };

struct Arg {
  Kind kind = Kind::Literal;
  long long i = 0;
  unsigned long long u = 0;
  double d = 0;
  long double ld = 0;
  const void* p = nullptr;
  const char* text = nullptr;  // for Text: what is printed (the argument or a stand-in)
  std::size_t textLen = 0;     // its length, as far as the precision lets it be read
  bool isNull = false;         // a null text pointer
  std::string narrowed;        // a wide text or character in narrow form
};

struct Args {
  va_list ap;
};

// The runtime's bounded formatting of one conversion; returns the full length.
std::size_t Emit(char* dst, std::size_t room, const Spec& s, const Arg& a) {
  char spec[48];
  char* f = spec;
  *f++ = '%';
  const bool numeric = a.kind == Kind::Signed || a.kind == Kind::Unsigned ||
                       a.kind == Kind::Double || a.kind == Kind::LongDouble;
  if (s.left) *f++ = '-';
  if (numeric) {
    if (s.alt) *f++ = '#';
    if (s.plus) *f++ = '+';
    if (s.zero) *f++ = '0';
    if (s.blank) *f++ = ' ';
  }
  if (s.width >= 0) f += std::snprintf(f, 12, "%d", s.width);
  if (s.precision >= 0 && (numeric || a.kind == Kind::Text))
    f += std::snprintf(f, 13, ".%d", s.precision);
  int n = 0;
  switch (a.kind) {
    case Kind::Signed:
      std::snprintf(f, 4, "ll%c", s.conv);
      n = std::snprintf(dst, room, spec, a.i);
      break;
    case Kind::Unsigned:
      std::snprintf(f, 4, "ll%c", s.conv);
      n = std::snprintf(dst, room, spec, a.u);
      break;
    case Kind::Double:
      std::snprintf(f, 2, "%c", s.conv);
      n = std::snprintf(dst, room, spec, a.d);
      break;
    case Kind::LongDouble:
      std::snprintf(f, 3, "L%c", s.conv);
      n = std::snprintf(dst, room, spec, a.ld);
      break;
    case Kind::Pointer:
      std::snprintf(f, 2, "p");
      n = std::snprintf(dst, room, spec, a.p);
      break;
    case Kind::Char:
      std::snprintf(f, 2, "c");
      n = std::snprintf(dst, room, spec, static_cast<int>(static_cast<unsigned char>(a.i)));
      break;
    case Kind::Text:
      std::snprintf(f, 2, "s");
      n = std::snprintf(dst, room, spec, a.text);
      break;
    case Kind::Count:
    case Kind::Literal:
      break;
  }
  if (n < 0) {  // the runtime refused (a width beyond its range): nothing printed
    if (room) *dst = 0;
    return 0;
  }
  return static_cast<std::size_t>(n);
}

// Reads "%..." at f into spec and arg, consuming arguments as the conversion
// needs them; returns the position after the conversion letter. Faults are
// reported when report is set (on the first of the two walks only).
const char* Parse(const char* f, Args& args, Spec& s, Arg& a, bool report) {
  ++f;  // '%'
  for (;; ++f) {
    if (*f == '#') s.alt = true;
    else if (*f == '-') s.left = true;
    else if (*f == '+') s.plus = true;
    else if (*f == '0') s.zero = true;
    else if (*f == ' ') s.blank = true;
    else if (*f == '*') {
      int nWidth = va_arg(args.ap, int);
      if (report) qelCHECK(nWidth >= 0, "Invalid width in format string");
      // A negative width means left-justified, as the runtime takes it.
      if (nWidth < 0) {
        s.left = true;
        nWidth = nWidth == INT_MIN ? -1 : -nWidth;
      }
      s.width = nWidth;
    } else break;
  }
  if (s.width < 0 && *f >= '0' && *f <= '9') {
    long long w = 0;
    while (*f >= '0' && *f <= '9') {
      if (w <= INT_MAX) w = w * 10 + (*f - '0');
      ++f;
    }
    int nWidth = w > INT_MAX ? -1 : static_cast<int>(w);
    if (report) qelCHECK(nWidth >= 0, "Invalid width in format string");
    s.width = nWidth;
  }
  if (*f == '.') {
    ++f;
    int nPrecision = 0;
    if (*f == '*') {
      ++f;
      nPrecision = va_arg(args.ap, int);
      if (report) qelCHECK(nPrecision >= 0, "Invalid precision in format string");
    } else {
      long long p = 0;
      while (*f >= '0' && *f <= '9') {
        if (p <= INT_MAX) p = p * 10 + (*f - '0');
        ++f;
      }
      nPrecision = p > INT_MAX ? -1 : static_cast<int>(p);
      if (report) qelCHECK(nPrecision >= 0, "Invalid precision in format string");
    }
    s.precision = nPrecision < 0 ? -1 : nPrecision;  // a negative one counts as none
  }
  switch (*f) {
    case 'h':
      s.size = f[1] == 'h' ? (++f, Size::Char) : Size::Short;
      ++f;
      break;
    case 'l':
      s.size = f[1] == 'l' ? (++f, Size::LongLong) : Size::Long;
      ++f;
      break;
    case 'L': s.size = Size::LongDouble, ++f; break;
    case 'z': s.size = Size::SizeT, ++f; break;
    case 'j': s.size = Size::IntMax, ++f; break;
    case 't': s.size = Size::PtrDiff, ++f; break;
    case 'F':
    case 'N': ++f; break;  // far and near pointers: no effect here
    default: break;
  }
  s.conv = *f;
  if (*f) ++f;

  switch (s.conv) {
    case 'd':
    case 'i':
      a.kind = Kind::Signed;
      switch (s.size) {
        case Size::Char: a.i = static_cast<signed char>(va_arg(args.ap, int)); break;
        case Size::Short: a.i = static_cast<short>(va_arg(args.ap, int)); break;
        case Size::Long: a.i = va_arg(args.ap, long); break;
        case Size::LongLong:
        case Size::IntMax: a.i = va_arg(args.ap, long long); break;
        case Size::SizeT:
        case Size::PtrDiff: a.i = va_arg(args.ap, std::ptrdiff_t); break;
        default: a.i = va_arg(args.ap, int); break;
      }
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      a.kind = Kind::Unsigned;
      switch (s.size) {
        case Size::Char: a.u = static_cast<unsigned char>(va_arg(args.ap, unsigned)); break;
        case Size::Short: a.u = static_cast<unsigned short>(va_arg(args.ap, unsigned)); break;
        case Size::Long: a.u = va_arg(args.ap, unsigned long); break;
        case Size::LongLong:
        case Size::IntMax: a.u = va_arg(args.ap, unsigned long long); break;
        case Size::SizeT:
        case Size::PtrDiff: a.u = va_arg(args.ap, std::size_t); break;
        default: a.u = va_arg(args.ap, unsigned); break;
      }
      break;
    case 'p':
      a.kind = Kind::Pointer;
      a.p = va_arg(args.ap, const void*);
      break;
    case 'E':
    case 'a':
    case 'A':
      // Not among the known conversions; reported, yet still taken as the double
      // the runtime reads for it, so that the arguments after it stay in step.
      if (report) qelCHECK(0, "Unknown formatting option");
      [[fallthrough]];
    case 'e':
    case 'f':
    case 'g':
    case 'G':
      if (s.size == Size::LongDouble) {
        a.kind = Kind::LongDouble;
        a.ld = va_arg(args.ap, long double);
      } else {
        a.kind = Kind::Double;
        a.d = va_arg(args.ap, double);
      }
      break;
    case 'c':
    case 'C': {
      a.kind = Kind::Char;
      int c = va_arg(args.ap, int);
      bool wide = s.conv == 'C' ? s.size != Size::Short : s.size == Size::Long;
      a.i = wide ? ((c > 0 && c < 0x80) ? c : (c == 0 ? 0 : '?')) : c;
      break;
    }
    case 's':
    case 'S': {
      a.kind = Kind::Text;
      bool wide = s.conv == 'S' ? s.size != Size::Short : s.size == Size::Long;
      const void* pstrNextArg = va_arg(args.ap, const void*);
      std::size_t max = s.precision >= 0 ? static_cast<std::size_t>(s.precision) : SIZE_MAX;
      bool readable = true;
      if (!pstrNextArg) {
        a.isNull = true;
        a.text = kNullText;
        a.textLen = std::strlen(kNullText);
      } else if (wide) {
        readable = NarrowFromWide(static_cast<const wchar_t*>(pstrNextArg), max, a.narrowed);
        a.text = a.narrowed.c_str();
        a.textLen = a.narrowed.size();
      } else {
        a.text = static_cast<const char*>(pstrNextArg);
        readable = ReadableLength(a.text, max, a.textLen);
      }
      if (!readable) {
#if defined(QEL_DIAGNOSTIC)
        char desc[64];  // names the conversion letter
        std::snprintf(desc, sizeof desc, "Some argument of type '%c' is invalid string", s.conv);
        if (report) qelCHECK_TEXT(readable, "pstrNextArg", desc, qelMsgAssertionFailed);
#endif
        a.text = kInvalidText;
        a.textLen = std::strlen(kInvalidText);
      }
      if (a.textLen > max) a.textLen = max;
      break;
    }
    case 'n':
      a.kind = Kind::Count;
      a.p = va_arg(args.ap, const void*);
      break;
    case '%':  // "%%" with flags between: one percent sign
      a.kind = Kind::Literal;
      break;
    default:
      if (report) qelCHECK(0, "Unknown formatting option");
      a.kind = Kind::Literal;  // written as it stands, taking no argument
      break;
  }
  return f;
}

// Walks the format, handing literal runs and conversions to the sink.
template <class Sink>
void Walk(LPCSTR lpszFormat, va_list argList, Sink& sink, bool report) {
  Args args;
  va_copy(args.ap, argList);
  const char* f = lpszFormat;
  while (*f) {
    if (*f != '%') {
      const char* run = f;
      while (*f && *f != '%') ++f;
      sink.Literal(run, static_cast<std::size_t>(f - run));
      continue;
    }
    if (f[1] == '%') {
      sink.Literal(f, 1);
      f += 2;
      continue;
    }
    Spec spec;
    Arg arg;
    const char* start = f;
    f = Parse(f, args, spec, arg, report);
    if (spec.conv == '%') sink.Literal(f - 1, 1);
    else if (arg.kind == Kind::Literal) sink.Literal(start, static_cast<std::size_t>(f - start));
    else sink.Convert(spec, arg);
  }
  va_end(args.ap);
}

// The estimate: the counts per item, never below what the item really prints.
struct Estimator {
  unsigned long long total = 0;

  void Literal(const char*, std::size_t n) { total += n; }

  void Convert(const Spec& s, const Arg& a) {
    unsigned long long item = s.alt ? 2 : 0;
    unsigned long long width = s.width > 0 ? static_cast<unsigned>(s.width) : 0;
    unsigned long long precision = s.precision > 0 ? static_cast<unsigned>(s.precision) : 0;
    switch (a.kind) {
      case Kind::Char:
        item += 2;
        if (item < width) item = width;
        if (s.precision >= 0 && item > precision) item = precision;
        break;
      case Kind::Text: {
        unsigned long long len = a.isNull ? 6 : (a.textLen ? a.textLen : 1);
        item += len;
        if (item < width) item = width;
        if (s.precision >= 0 && item > precision) item = precision;
        break;
      }
      case Kind::Signed:
      case Kind::Unsigned:
      case Kind::Pointer:
        item += width + precision > 32 ? width + precision : 32;
        break;
      case Kind::Double:
      case Kind::LongDouble:
        item += width + precision > 128 ? width + precision : 128;
        break;
      case Kind::Count:
      case Kind::Literal:
        break;
    }
    // Where the counts fall short (a precision cutting a padded text, a sign in
    // front of a long precision, a huge number), the real length is taken.
    unsigned long long exact = Emit(nullptr, 0, s, a);
    total += item > exact ? item : exact;
  }
};

// The writer: into dst of cap bytes (cap > 0), always terminated; len is the
// full length the text would have.
struct Writer {
  char* dst;
  std::size_t cap;
  std::size_t pos = 0;
  std::size_t len = 0;

  Writer(char* d, std::size_t c) : dst(d), cap(c) { dst[0] = 0; }

  void Literal(const char* text, std::size_t n) {
    std::size_t room = cap - 1 - pos;
    std::size_t take = n < room ? n : room;
    std::memcpy(dst + pos, text, take);
    pos += take;
    dst[pos] = 0;
    len += n;
  }

  void Convert(const Spec& s, const Arg& a) {
    if (a.kind == Kind::Count) {
      WriteCount(s, a.p);
      return;
    }
    std::size_t room = cap - pos;
    std::size_t n = Emit(dst + pos, room, s, a);
    pos += n < room ? n : room - 1;
    dst[pos] = 0;
    len += n;
  }

  // "%n": the length so far into the caller's integer of the given size.
  void WriteCount(const Spec& s, const void* p) {
    if (!p) return;
    void* target = const_cast<void*>(p);
    long long v = static_cast<long long>(len);
    switch (s.size) {
      case Size::Char: Store<signed char>(target, v); break;
      case Size::Short: Store<short>(target, v); break;
      case Size::Long:
      case Size::SizeT:
      case Size::PtrDiff: Store<long>(target, v); break;
      case Size::LongLong:
      case Size::IntMax: Store<long long>(target, v); break;
      default: Store<int>(target, v); break;
    }
  }

  template <class T>
  static void Store(void* target, long long v) {
    if (!plat::IsWritable(target, sizeof(T))) return;
    T t = static_cast<T>(v);
    std::memcpy(target, &t, sizeof t);
  }
};

LPCSTR UsableFormat(LPCSTR lpszFormat) {
  return plat::IsReadableString(lpszFormat) ? lpszFormat : "";
}

// Estimated size (length + 1), within what an int holds.
int Estimate(LPCSTR lpszFormat, va_list argList) {
  Estimator e;
  Walk(lpszFormat, argList, e, true);
  return e.total + 1 > INT_MAX ? INT_MAX : static_cast<int>(e.total + 1);
}

// Formats into dst of nSize bytes and confirms the estimate that gave nSize;
// returns the length of the text in dst.
std::size_t FormatChecked(char* dst, int nSize, LPCSTR lpszFormat, va_list argList) {
  Writer w(dst, static_cast<std::size_t>(nSize));
  Walk(lpszFormat, argList, w, false);
  int nMaxLen = nSize - 1;
  DWORD dwWritten = w.len > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(w.len);
  qelCHECK_BASE(dwWritten < (DWORD) nMaxLen + 1, nullptr, qelMsgUnexpectedValue);
  (void)dwWritten;
  (void)nMaxLen;
  return w.pos;
}

// A working buffer: on the stack when small.
class WorkBuffer {
 public:
  explicit WorkBuffer(int size) {
    if (static_cast<std::size_t>(size) > sizeof m_small) m_big.resize(static_cast<std::size_t>(size));
  }
  char* Data() { return m_big.empty() ? m_small : m_big.data(); }

 private:
  char m_small[1024];
  std::string m_big;
};

}  // namespace

int qeliMaxStrLen(LPCSTR lpszFormat, va_list argList) {
  qelCHECK_TEXT(plat::IsReadableString(lpszFormat), "AfxIsValidString (lpszFormat)", nullptr,
                qelMsgInvalidParameter);
  lpszFormat = UsableFormat(lpszFormat);
  int nSize = Estimate(lpszFormat, argList);
  WorkBuffer buffer(nSize);
  FormatChecked(buffer.Data(), nSize, lpszFormat, argList);
  return nSize;
}

LPSTR qelStrVFormat(DWORD dwDestSize, LPSTR lpDest, LPCSTR lpszFormat, va_list argList) {
  if (dwDestSize == 0) return lpDest;
  qelCHECK_BASE(lpDest, nullptr, qelMsgInvalidWritePointer);
  if (!lpDest) return lpDest;
  qelCHECK_TEXT(plat::IsReadableString(lpszFormat), "AfxIsValidString (lpszFormat)", nullptr,
                qelMsgInvalidParameter);
  lpszFormat = UsableFormat(lpszFormat);
  // Formatted apart first, so an argument that is lpDest itself is read intact.
  int nSize = Estimate(lpszFormat, argList);
  WorkBuffer buffer(nSize);
  std::size_t len = FormatChecked(buffer.Data(), nSize, lpszFormat, argList);
  if (len > dwDestSize - 1) len = dwDestSize - 1;
  std::memcpy(lpDest, buffer.Data(), len);
  lpDest[len] = 0;
  return lpDest;
}

LPSTR qelStrFormat(DWORD dwDestSize, LPSTR lpDest, LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  qelStrVFormat(dwDestSize, lpDest, lpszFormat, args);
  va_end(args);
  return lpDest;
}

std::string qeliStrFormatString(LPCSTR lpszFormat, va_list argList) {
  lpszFormat = UsableFormat(lpszFormat);
  int nSize = Estimate(lpszFormat, argList);
  std::string text(static_cast<std::size_t>(nSize), '\0');
  text.resize(FormatChecked(text.data(), nSize, lpszFormat, argList));
  return text;
}
