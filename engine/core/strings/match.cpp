// Wildcard matching of names: '*', '?' and bracketed sets; backslash is a folder
// separator here, never an escape.
#include "korvel_String.h"
#include "path_names.h"

using qelpath::IsSeparator;

namespace {

unsigned char Fold(char c, bool caseSensitive) {
  unsigned char u = static_cast<unsigned char>(c);
  return (!caseSensitive && u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

// Matches one name character against the pattern item at p ('?', a set or a
// plain character); sets *next to the pattern after the item.
bool MatchOne(const char* p, char c, bool caseSensitive, bool asPath, const char** next) {
  if (*p == '?') {
    *next = p + 1;
    return !(asPath && IsSeparator(c));
  }
  if (IsSeparator(*p)) {
    *next = p + 1;
    return IsSeparator(c);
  }
  if (*p != '[') {
    *next = p + 1;
    return Fold(*p, caseSensitive) == Fold(c, caseSensitive);
  }
  const char* q = p + 1;
  bool negate = false;
  if (*q == '!') {
    negate = true;
    ++q;
  }
  bool found = false;
  const unsigned char fc = Fold(c, caseSensitive);
  // A ']' right after the opening (or "[!") closes an empty set.
  while (*q && *q != ']') {
    unsigned char low = Fold(*q, caseSensitive);
    unsigned char high = low;
    if (q[1] == '-' && q[2] && q[2] != ']') {
      high = Fold(q[2], caseSensitive);
      q += 3;
    } else {
      ++q;
    }
    if (fc >= low && fc <= high) found = true;
  }
  if (!*q) return false;  // an unclosed set never matches
  *next = q + 1;
  if (asPath && IsSeparator(c)) return false;
  return found != negate;
}

}  // namespace

int qelStrMatch(LPCSTR lpPattern, LPCSTR lpSource, BOOL fCaseSensitive, BOOL fAsPath) {
  qelCHECK_BASE(lpPattern && lpSource, nullptr, qelMsgInvalidStringPointer);
  if (!lpPattern || !lpSource) return 0;
  const bool caseSensitive = fCaseSensitive != 0;
  const bool asPath = fAsPath != 0;
  const char* p = lpPattern;
  const char* s = lpSource;
  // The latest '*': where its pattern goes on, and where its run of the name ends.
  const char* starPattern = nullptr;
  const char* starSource = nullptr;
  while (*s) {
    if (*p == '*') {
      while (*p == '*') ++p;
      starPattern = p;
      starSource = s;
      continue;
    }
    const char* next = nullptr;
    if (*p && MatchOne(p, *s, caseSensitive, asPath, &next)) {
      p = next;
      ++s;
      continue;
    }
    // Let the latest '*' take one more character, if it may.
    if (!starPattern || (asPath && IsSeparator(*starSource))) return 0;
    ++starSource;
    s = starSource;
    p = starPattern;
  }
  while (*p == '*') ++p;
  return *p == 0;
}
