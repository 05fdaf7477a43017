// Text functions: sizes as text, bounded formatting, path assembly, the tokenizer
// and wildcard matching of names.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

#include "korvel_Diag.h"
#include "platform/process.h"

// Tokenizer flags.
constexpr DWORD qelSTRSKIPEMPTY = 1;        // leave out tokens that are empty after trimming
constexpr DWORD qelSTRPRESERVEQUOTES = 2;   // quotation marks stay in the tokens
constexpr DWORD qelSTRMULTILINEMODE = 4;    // the quote-or-comment set holds comment characters
constexpr DWORD qelSTRREVERSE = 8;          // tokens come last first

// A byte count as text with its unit ("9.999 KB", "1.000 MB", "0.977 GB").
// lpszDest must hold at least 32 bytes.
QEL_API LPSTR qeliMTOA(LPSTR lpszDest, std::uint64_t dwBytes);

// A buffer size (estimated length + 1) that the formatted text fits in.
QEL_API int qeliMaxStrLen(LPCSTR lpszFormat, va_list argList);

// Formats into lpDest, writing at most dwDestSize bytes and always terminating
// (a size of 0 leaves lpDest untouched). Returns lpDest.
QEL_API LPSTR qelStrFormat(DWORD dwDestSize, LPSTR lpDest, LPCSTR lpszFormat, ...)
    __attribute__((format(printf, 3, 4)));
QEL_API LPSTR qelStrVFormat(DWORD dwDestSize, LPSTR lpDest, LPCSTR lpszFormat, va_list argList);

// The formatted text in a buffer of the estimated size (used by qelString).
QEL_API std::string qeliStrFormatString(LPCSTR lpszFormat, va_list argList);

// printf-style formatting into a string object.
inline std::string qelStringV(LPCSTR lpszFormat, va_list argList) {
  qelCHECK_TEXT(plat::IsReadableString(lpszFormat), "AfxIsValidString (lpszFormat)", nullptr,
                qelMsgInvalidParameter);
  return qeliStrFormatString(lpszFormat, argList);
}

inline std::string qelString(LPCSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));
inline std::string qelString(LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  std::string text = qelStringV(lpszFormat, args);
  va_end(args);
  return text;
}

// Joins the drive of lpszDrive, the folder of lpszDir, the name of lpszName and
// the extension of lpszExt (each argument a path; null gives an empty part).
// Into lpszPath (MAX_PATH bytes) or, when lpszPath is null, into a new tracked
// block that the caller frees with qelMemFree.
QEL_API LPSTR qelStrMakePath(LPSTR lpszPath, LPCSTR lpszDrive, LPCSTR lpszDir, LPCSTR lpszName,
                             LPCSTR lpszExt);

// Splits a text into tokens: a null-terminated array of token pointers in one
// tracked block, freed with qelStrTokFree (which returns null). Null sets are empty.
QEL_API LPSTR* qelStrTokAlloc(LPCSTR lpszString, LPCSTR lpszHardDelimiter,
                              LPCSTR lpszSoftDelimiter, LPCSTR lpszTrimAtOutput,
                              LPCSTR lpszIgnoreAtInput, LPCSTR lpszQuoteComment,
                              LPCSTR lpszEndOfString, DWORD dwFlags);
QEL_API LPSTR* qelStrTokFree(LPSTR* lplpszTokens);

// 1 when the name matches the wildcard pattern ('*', '?', sets in brackets), else 0.
// Backslash is no escape; both '/' and '\' in the pattern match either separator.
// In path mode wildcards never match a separator.
QEL_API int qelStrMatch(LPCSTR lpPattern, LPCSTR lpSource, BOOL fCaseSensitive, BOOL fAsPath);
