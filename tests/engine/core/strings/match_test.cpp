/*
 * Runs a table of patterns and names through qelStrMatch, with case sensitivity and path mode
 * switched on and off, and compares each result with the expected 0 or 1.
 */
#include <gtest/gtest.h>

#include "korvel_String.h"

namespace {

TEST(Match, WildcardsSetsAndSeparators) {
  struct Case {
    // With asPath set, wildcards and sets do not match a separator, yet either slash matches the
    // other: a* fails on a\b, while vol/a.vol matches vol\a.vol. An empty set matches nothing, and
    // its negation [!] takes one character, so [!]a matches xa.
    const char *pattern, *name;
    int caseSensitive, asPath, result;
  } cases[] = {
      {"*.vol", "DATA.VOL", 0, 0, 1},
      {"*.vol", "DATA.VOL", 1, 0, 0},
      {"a*", "a\\b", 1, 1, 0},
      {"a*", "a\\b", 1, 0, 1},
      {"[!a]*", "b1", 1, 0, 1},
      {"[!a]*", "a1", 1, 0, 0},
      {"*", "", 1, 0, 1},
      {"", "", 1, 0, 1},
      {"", "a", 1, 0, 0},
      {"a", "", 1, 0, 0},
      {"**x", "abx", 1, 0, 1},
      {"a?c", "abc", 1, 0, 1},
      {"a?c", "a/c", 1, 1, 0},
      {"a?c", "a/c", 1, 0, 1},
      {"*.*", "readme", 1, 0, 0},
      {"*.v01", "zembra.v01", 0, 1, 1},
      {"*/x*", "a/b/xc", 1, 1, 0},
      {"*/x*", "a/b/xc", 1, 0, 1},
      {"*\\*.vol", "vol/a.vol", 1, 1, 1},
      {"vol/a.vol", "vol\\a.vol", 1, 1, 1},
      {"[a-c]x", "Bx", 0, 0, 1},
      {"[a-c]x", "Bx", 1, 0, 0},
      {"[A-Z]", "q", 0, 0, 1},
      {"[]a", "a", 1, 0, 0},
      {"[!]a", "xa", 1, 0, 1},
      {"[ab", "a", 1, 0, 0},
      {"a[/]b", "a/b", 1, 1, 0},
      {"a[/]b", "a/b", 1, 0, 1},
      {"[a-]", "-", 1, 0, 1},
      {"*ab", "aab", 1, 0, 1},
      {"level*.lvl", "LEVEL12.LVL", 0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qelStrMatch(c.pattern, c.name, c.caseSensitive, c.asPath), c.result)
        << c.pattern << " / " << c.name << " " << c.caseSensitive << c.asPath;
}

}  // namespace
