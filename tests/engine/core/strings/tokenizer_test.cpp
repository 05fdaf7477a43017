/*
 * Checks how qelStrTokAlloc cuts a text into an array of strings under different character sets
 * and flags. Split copies the tokens into a vector and frees the array, so the tables compare
 * plain values. One test looks at the raw array and its memory instead, and the last reads back
 * through check_log what conflicting arguments raise.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../check_log.h"
#include "korvel_Memory.h"
#include "korvel_String.h"

namespace {

using Tokens = std::vector<std::string>;

// The arguments of qelStrTokAlloc by name; a set that a case leaves out is passed as null.
struct Sets {
  const char *hard = nullptr, *soft = nullptr, *trim = nullptr, *ignore = nullptr,
             *quote = nullptr, *end = nullptr;
  DWORD flags = 0;
};

Tokens Split(const char* text, const Sets& s) {
  LPSTR* tokens = qelStrTokAlloc(text, s.hard, s.soft, s.trim, s.ignore, s.quote, s.end, s.flags);
  Tokens out;
  // Keeps a null result apart from an array without tokens, which gives an empty list.
  if (!tokens) return {"<null>"};
  for (LPSTR* t = tokens; *t; ++t) out.push_back(*t);
  EXPECT_EQ(qelStrTokFree(tokens), nullptr);
  return out;
}

TEST(Tokenizer, CutsByTheRulesOfEachSet) {
  Sets hardComma{.hard = ","};
  Sets softComma{.soft = ","};
  Sets hardLine{.hard = "\n"};
  Sets quoted{.soft = " ", .quote = "\""};
  Sets quotedKept{.soft = " ", .quote = "\"", .flags = qelSTRPRESERVEQUOTES};
  Sets apostrophe{.soft = " ", .quote = "'"};
  Sets comment{.quote = ";", .flags = qelSTRMULTILINEMODE};
  // A comment line still ends in a hard newline, so #c leaves an empty token, which iniSkip drops.
  // The end character cuts off y=2.
  Sets ini{.hard = "\n", .trim = " \t", .ignore = "\r", .quote = ";#", .end = "\x1A",
           .flags = qelSTRMULTILINEMODE};
  Sets iniSkip = ini;
  iniSkip.flags |= qelSTRSKIPEMPTY;
  // Spaces beside a hard comma add no token, but two commas with a space between them enclose an
  // empty one.
  Sets mixed{.hard = ",", .soft = " "};
  Sets trimmedSkip{.hard = ";", .trim = " ", .flags = qelSTRSKIPEMPTY};
  Sets reverse{.hard = ";", .flags = qelSTRREVERSE};
  Sets endBar{.hard = ",", .end = "|"};
  Sets series{.soft = ",() \t"};

  struct Case {
    const char* text;
    const Sets& sets;
    Tokens tokens;
  } cases[] = {
      {"a,,b", hardComma, {"a", "", "b"}},
      {",a,", hardComma, {"", "a", ""}},
      {"a,,b", softComma, {"a", "b"}},
      {",,a,,", softComma, {"a"}},
      {"x\n", hardLine, {"x", ""}},
      {"\"a b\" c", quoted, {"a b", "c"}},
      {"\"a b\" c", quotedKept, {"\"a b\"", "c"}},
      {"x\"y z\"w", quoted, {"xy zw"}},
      {"\"unclosed text", quoted, {"unclosed text"}},
      {"'it''s' ''x", apostrophe, {"it's", "'x"}},
      {"k=v ;c", comment, {"k=v "}},
      {"[s]\r\n k = v ; note\n#c\nx=1\x1Ay=2", ini, {"[s]", "k = v", "", "x=1"}},
      {"[s]\r\n k = v ; note\n#c\nx=1\x1Ay=2", iniSkip, {"[s]", "k = v", "x=1"}},
      {"a , b", mixed, {"a", "b"}},
      {"a, ,b", mixed, {"a", "", "b"}},
      {" a ;  ; b ", trimmedSkip, {"a", "b"}},
      {"a;b;c", reverse, {"c", "b", "a"}},
      {"ab,c|d,e", endBar, {"ab", "c"}},
      {"(10, 20) 30", series, {"10", "20", "30"}},
      {"", hardComma, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, c.sets), c.tokens) << c.text;
  // A null text gives an array without tokens and not a null result, which Split would show as
  // <null>.
  EXPECT_EQ(Split(nullptr, hardComma), Tokens{});
}

TEST(Tokenizer, ResultIsOneBlock) {
  LPSTR* tokens = qelStrTokAlloc("alpha;beta;;gamma", ";", nullptr, nullptr, nullptr, nullptr,
                                 nullptr, 0);
  ASSERT_NE(tokens, nullptr);
  const char* begin = reinterpret_cast<const char*>(tokens);
  const char* end = begin + qelMemSize(tokens);
  int count = 0;
  for (LPSTR* t = tokens; *t; ++t, ++count) {
    // Four pointers and the closing null come first in the block, so the strings start at tokens +
    // 5 or later.
    EXPECT_GE(*t, reinterpret_cast<const char*>(tokens + 5));
    EXPECT_LE(*t + std::strlen(*t) + 1, end);
  }
  EXPECT_EQ(count, 4);
  qelStrTokFree(tokens);
}

TEST(Tokenizer, ConflictingSetsAndFlagsAreReported) {
  check_log::Watch watch;
  // The comma is in both sets: this is reported, but the text is still cut.
  EXPECT_EQ(Split("a,b c", {.hard = ",", .soft = ", "}), (Tokens{"a", "b", "c"}));
  EXPECT_EQ(Split("\"a\" b", {.soft = " ", .quote = "\"",
                              .flags = qelSTRPRESERVEQUOTES | qelSTRMULTILINEMODE}),
            Tokens{});
  // The unreadable set is reported and then left out, so the text comes back whole.
  EXPECT_EQ(Split("a,b", {.hard = reinterpret_cast<const char*>(16)}), Tokens{"a,b"});
  EXPECT_EQ(watch.Expressions(),
            (Tokens{"! qelStrFindAny (lpszSoftDelimiter, lpszHardDelimiter)",
                    "! ((dwFlags & qelSTRPRESERVEQUOTES) && (dwFlags & qelSTRMULTILINEMODE))",
                    "lpszHardDelimiter"}));
  EXPECT_EQ(watch.Descriptions(),
            (Tokens{"Logical error (parameter conflict)", "Invalid flag combination"}));
}

}  // namespace
