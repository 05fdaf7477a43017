// The configurable tokenizer: a state machine computes one command word per
// character into a work buffer of tokens, then trimmed copies of the tokens go
// into one tracked block behind their pointer array.
#include <cstring>
#include <string>
#include <vector>

#include "korvel_Memory.h"
#include "korvel_String.h"

namespace {

enum State {
  STATE_UNDEFINED = 0,    // before the first token
  STATE_INSTRING = 1,     // inside a token
  STATE_INDELIMITERS = 2, // after a delimiter
  STATE_INQUOTATION = 3,  // inside quotation marks
  STATE_INCOMMENT = 4,    // inside a comment
};

enum Command : unsigned {
  COMMAND_NONE = 0,
  COMMAND_ADDTOCURRENT = 1,  // append the character to the current token
  COMMAND_ENDCURRENT = 2,    // terminate the current token
  COMMAND_MAKENEW = 4,       // start a new token
  COMMAND_ADDTONEW = 8,      // append the character to the new token
  COMMAND_MAKEEMPTY = 16,    // add an empty token
  COMMAND_DONTSETPREV = 32,  // do not remember this character as the previous one
  COMMAND_DOUBLESKIP = 64,   // skip the next character too
  COMMAND_BREAK = 128,       // stop after this character
};

// Character classes, one bit per set.
enum : unsigned char {
  // Two hard delimiters in a row enclose an empty token, while a run of soft ones separates just
  // once: with hard ',' and soft ' ', "a,,b" gives three tokens and "a  b" two.
  kHard = 1,
  kSoft = 2,
  kTrim = 4,
  kIgnore = 8,
  kQuote = 16,
  kComment = 32,
  kEnd = 64,
};

// The first character of a that is also in b, or null; null sets are empty.
[[maybe_unused]] LPCSTR qelStrFindAny(LPCSTR a, LPCSTR b) {
  if (!a || !b) return nullptr;
  for (; *a; ++a)
    if (std::strchr(b, *a)) return a;
  return nullptr;
}

void AddSet(unsigned char (&classes)[256], LPCSTR set, unsigned char bit) {
  // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
  if (set)
    for (; *set; ++set) classes[static_cast<unsigned char>(*set)] |= bit;
}

// Tokens as one buffer of their characters and the start of each.
struct WorkTokens {
  std::string chars;
  // Offsets stay valid when chars reallocates, which pointers would not. Tokens lie end to end, so
  // equal neighbouring starts mean an empty token: "a,,b" with hard ',' is held as "ab" with
  // starts 0, 1, 1.
  std::vector<std::size_t> starts;

  void Add(char c) {
    if (starts.empty()) starts.push_back(0);  // an append with no token yet starts one
    chars += c;
  }
  void New() { starts.push_back(chars.size()); }
  std::size_t Count() const { return starts.size(); }
  std::size_t Begin(std::size_t i) const { return starts[i]; }
  std::size_t End(std::size_t i) const { return i + 1 < starts.size() ? starts[i + 1] : chars.size(); }
};

// Decides what one character does from the state and the last remembered class, and moves the
// state on. The order of the tests settles a character that is in several sets: end first, then
// ignored, delimiter, and quote or comment, with hard winning over soft. Trim characters have no
// test here, since trimming waits for the second pass.
unsigned CommandFor(int& state, unsigned char cls, char c, char n, unsigned char prevCls,
                    bool preserve) {
  const bool prevSoft = prevCls & kSoft;
  if (c == 0 || (cls & kEnd)) {
    switch (state) {
      case STATE_INSTRING:
      case STATE_INQUOTATION: return COMMAND_ENDCURRENT | COMMAND_BREAK;
      // A hard delimiter at the end still has an empty token after it, a soft one has not: "a,"
      // gives "a" and "", but "a " just "a".
      case STATE_INDELIMITERS: return prevSoft ? COMMAND_BREAK : COMMAND_BREAK | COMMAND_MAKEEMPTY;
      default: return COMMAND_BREAK;
    }
  }
  // Ignored characters vanish even inside quotation marks, and leaving prevCls alone lets the
  // delimiters on either side of them count as neighbours.
  if (cls & kIgnore) return COMMAND_DONTSETPREV;
  if (cls & (kHard | kSoft)) {
    const bool hard = cls & kHard;
    switch (state) {
      case STATE_UNDEFINED:
        if (!hard) return COMMAND_NONE;
        state = STATE_INDELIMITERS;
        return COMMAND_MAKEEMPTY;
      case STATE_INSTRING:
        state = STATE_INDELIMITERS;
        return COMMAND_ENDCURRENT;
      case STATE_INDELIMITERS:
        // Not remembering a soft delimiter here keeps the hard one before it in prevCls, so "a,
        // ,b" still has an empty token in the middle.
        if (!hard) return COMMAND_DONTSETPREV;
        // A hard delimiter after a soft one belongs to the same gap: "a ,b" gives two tokens, not
        // three.
        return (prevCls & kHard) ? COMMAND_MAKEEMPTY : COMMAND_NONE;
      case STATE_INQUOTATION: return COMMAND_ADDTOCURRENT;
      default:
        if (hard) state = STATE_INDELIMITERS;  // a hard delimiter ends the comment
        return COMMAND_NONE;
    }
  }
  if (cls & kQuote) {
    // c is not 0 here, so both marks of a doubled pair lie before the terminator and skipping two
    // characters cannot pass it.
    const bool doubled = n == c;
    const unsigned keep = preserve ? COMMAND_ADDTOCURRENT : COMMAND_NONE;
    switch (state) {
      case STATE_UNDEFINED:
      case STATE_INDELIMITERS: {
        unsigned cmd = COMMAND_MAKENEW | (preserve ? COMMAND_ADDTONEW : COMMAND_NONE);
        if (doubled) {  // a doubled mark begins a token with one mark
          state = STATE_INSTRING;
          return cmd | COMMAND_ADDTONEW | COMMAND_DOUBLESKIP;
        }
        state = STATE_INQUOTATION;
        return cmd;
      }
      case STATE_INSTRING:
        // A doubled mark stores one mark and leaves the state alone; keep can only repeat the same
        // bit, so preserving does not store a second.
        if (doubled) return keep | COMMAND_ADDTOCURRENT | COMMAND_DOUBLESKIP;
        state = STATE_INQUOTATION;
        return keep;
      case STATE_INQUOTATION:
        if (doubled) return keep | COMMAND_ADDTOCURRENT | COMMAND_DOUBLESKIP;
        // A closing mark returns to the token instead of ending it, so "a b"c becomes the single
        // token a bc.
        state = STATE_INSTRING;
        return keep;
      default: return COMMAND_NONE;
    }
  }
  if (cls & kComment) {
    switch (state) {
      case STATE_UNDEFINED: state = STATE_INCOMMENT; return COMMAND_NONE;
      case STATE_INSTRING: state = STATE_INCOMMENT; return COMMAND_ENDCURRENT;
      case STATE_INDELIMITERS:
        state = STATE_INCOMMENT;
        // With ';' as a comment mark, "a,;x" gives "a" and "": the comment leaves the place after
        // a hard delimiter empty.
        return prevSoft ? COMMAND_NONE : COMMAND_MAKEEMPTY;
      case STATE_INQUOTATION: return COMMAND_ADDTOCURRENT;
      default: return COMMAND_NONE;
    }
  }
  switch (state) {
    case STATE_UNDEFINED:
    case STATE_INDELIMITERS: state = STATE_INSTRING; return COMMAND_MAKENEW | COMMAND_ADDTONEW;
    case STATE_INSTRING:
    case STATE_INQUOTATION: return COMMAND_ADDTOCURRENT;
    default: return COMMAND_NONE;
  }
}

LPSTR* AllocTokens(std::size_t count, std::size_t textBytes) {
  // One pointer more than count, for the closing null. The tokens "a", "" and "b" need 4 pointers
  // and 5 bytes of text, 37 bytes with 8-byte pointers.
  std::size_t size = (count + 1) * sizeof(LPSTR) + textBytes;
  qelCHECK_BASE(size <= 0xFFFFFFFFu, nullptr, qelMsgOutOfRange);
  // The cast to DWORD below would drop the high bits and allocate too small a block.
  if (size > 0xFFFFFFFFu) return nullptr;
  return static_cast<LPSTR*>(
      qelMemAlloc(static_cast<DWORD>(size), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
}

// A set that cannot be read counts as empty, after its assertion.
LPCSTR UsableSet(LPCSTR set) { return !set || plat::IsReadableString(set) ? set : nullptr; }

}  // namespace

// Works in two passes because the size of the block is known only after trimming and skipping.
// Pointers and texts share that block, so one qelStrTokFree releases everything and no token may
// be used after it. The array ends with a null pointer; a null result means that AllocTokens gave
// no block.
LPSTR* qelStrTokAlloc(LPCSTR lpszString, LPCSTR lpszHardDelimiter, LPCSTR lpszSoftDelimiter,
                      LPCSTR lpszTrimAtOutput, LPCSTR lpszIgnoreAtInput, LPCSTR lpszQuoteComment,
                      LPCSTR lpszEndOfString, DWORD dwFlags) {
  // Null or empty input gives an array holding just the closing null pointer, so a caller can walk
  // it without a special case.
  if (!lpszString || !*lpszString) {
    LPSTR* empty = AllocTokens(0, 0);
    if (empty) empty[0] = nullptr;
    return empty;
  }

  qelCHECK_TEXT(UsableSet(lpszHardDelimiter) == lpszHardDelimiter, "lpszHardDelimiter", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(UsableSet(lpszSoftDelimiter) == lpszSoftDelimiter, "lpszSoftDelimiter", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(UsableSet(lpszTrimAtOutput) == lpszTrimAtOutput, "lpszTrimAtOutput", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(UsableSet(lpszIgnoreAtInput) == lpszIgnoreAtInput, "lpszIgnoreAtInput", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(UsableSet(lpszQuoteComment) == lpszQuoteComment, "lpszQuoteComment", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(UsableSet(lpszEndOfString) == lpszEndOfString, "lpszEndOfString", nullptr,
                qelMsgInvalidParameter);
  lpszHardDelimiter = UsableSet(lpszHardDelimiter);
  lpszSoftDelimiter = UsableSet(lpszSoftDelimiter);
  lpszTrimAtOutput = UsableSet(lpszTrimAtOutput);
  lpszIgnoreAtInput = UsableSet(lpszIgnoreAtInput);
  lpszQuoteComment = UsableSet(lpszQuoteComment);
  lpszEndOfString = UsableSet(lpszEndOfString);

  const char* conflict = "Logical error (parameter conflict)";
  qelCHECK(! qelStrFindAny (lpszSoftDelimiter, lpszHardDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszTrimAtOutput, lpszHardDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszTrimAtOutput, lpszSoftDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszIgnoreAtInput, lpszHardDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszIgnoreAtInput, lpszSoftDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszIgnoreAtInput, lpszTrimAtOutput), conflict);
  qelCHECK(! qelStrFindAny (lpszQuoteComment, lpszHardDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszQuoteComment, lpszSoftDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszQuoteComment, lpszTrimAtOutput), conflict);
  qelCHECK(! qelStrFindAny (lpszQuoteComment, lpszIgnoreAtInput), conflict);
  qelCHECK(! qelStrFindAny (lpszEndOfString, lpszHardDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszEndOfString, lpszSoftDelimiter), conflict);
  qelCHECK(! qelStrFindAny (lpszEndOfString, lpszTrimAtOutput), conflict);
  qelCHECK(! qelStrFindAny (lpszEndOfString, lpszIgnoreAtInput), conflict);
  qelCHECK(! qelStrFindAny (lpszEndOfString, lpszQuoteComment), conflict);
  qelCHECK(! ((dwFlags & qelSTRPRESERVEQUOTES) && (dwFlags & qelSTRMULTILINEMODE)),
           "Invalid flag combination");
  (void)conflict;

  const bool multiLine = dwFlags & qelSTRMULTILINEMODE;
  const bool preserve = (dwFlags & qelSTRPRESERVEQUOTES) && !multiLine;
  unsigned char classes[256] = {};
  AddSet(classes, lpszHardDelimiter, kHard);
  AddSet(classes, lpszSoftDelimiter, kSoft);
  AddSet(classes, lpszTrimAtOutput, kTrim);
  AddSet(classes, lpszIgnoreAtInput, kIgnore);
  // In multi-line mode this set starts comments instead, so there are no quotation marks and
  // nothing to preserve.
  AddSet(classes, lpszQuoteComment, multiLine ? kComment : kQuote);
  AddSet(classes, lpszEndOfString, kEnd);
  classes[0] = 0;

  // First pass: the commands, carried out on the work tokens.
  WorkTokens work;
  int state = STATE_UNDEFINED;
  unsigned char prevCls = 0;
  for (const char* s = lpszString;;) {
    const char c = *s;
    const char n = c ? s[1] : 0;
    const unsigned char cls = classes[static_cast<unsigned char>(c)];
    const unsigned cmd = CommandFor(state, cls, c, n, prevCls, preserve);
    if (cmd & COMMAND_ADDTOCURRENT) work.Add(c);
    // COMMAND_ENDCURRENT: a token ends where the next one starts.
    if (cmd & COMMAND_MAKENEW) work.New();
    if ((cmd & COMMAND_ADDTONEW) && !(cmd & COMMAND_ADDTOCURRENT)) work.Add(c);
    // Only a start is recorded; the next token starts at the same offset, which leaves this one
    // empty. Later characters cannot join it, since the states that append are entered through
    // COMMAND_MAKENEW.
    if (cmd & COMMAND_MAKEEMPTY) work.New();
    if (!(cmd & COMMAND_DONTSETPREV)) prevCls = cls;
    if (cmd & COMMAND_BREAK) break;
    s += (cmd & COMMAND_DOUBLESKIP) ? 2 : 1;
  }

  // Second pass: trimmed copies into one block.
  struct Piece {
    std::size_t begin, end;
  };
  std::vector<Piece> pieces;
  std::size_t textBytes = 0;
  for (std::size_t i = 0; i < work.Count(); ++i) {
    std::size_t b = work.Begin(i), e = work.End(i);
    while (b < e && (classes[static_cast<unsigned char>(work.chars[b])] & kTrim)) ++b;
    while (e > b && (classes[static_cast<unsigned char>(work.chars[e - 1])] & kTrim)) --e;
    // Tested after trimming, so a token made up only of trim characters is skipped too.
    if (b == e && (dwFlags & qelSTRSKIPEMPTY)) continue;
    pieces.push_back({b, e});
    textBytes += e - b + 1;
  }
  LPSTR* tokens = AllocTokens(pieces.size(), textBytes);
  if (!tokens) return nullptr;
  // The texts begin past the pointers and their closing null; char needs no alignment, so they are
  // packed without gaps.
  char* text = reinterpret_cast<char*>(tokens + pieces.size() + 1);
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    // Reversal changes just the order of copying, so texts and pointers run in the same order in
    // the block.
    const Piece& p = pieces[(dwFlags & qelSTRREVERSE) ? pieces.size() - 1 - k : k];
    tokens[k] = text;
    std::memcpy(text, work.chars.data() + p.begin, p.end - p.begin);
    text += p.end - p.begin;
    *text++ = 0;
  }
  tokens[pieces.size()] = nullptr;
  return tokens;
}

// Returning null lets a caller release and clear its pointer in one statement: tokens =
// qelStrTokFree(tokens).
LPSTR* qelStrTokFree(LPSTR* lplpszTokens) {
  qelMemFree(lplpszTokens);
  return nullptr;
}
