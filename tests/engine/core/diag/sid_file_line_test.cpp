/*
 * Checks how a source position is shortened to file name and line, whichever slash the path uses,
 * and that a null or unreadable file pointer yields a placeholder instead of a fault.
 */
#include <gtest/gtest.h>

#include "korvel_Diag.h"

namespace {

TEST(SidFileLine, NameAndExtensionWithTheLine) {
  struct Case {
    const char* file;
    unsigned line;
    const char* text;
  } cases[] = {
      {"/work/src/engine/core/diag/sid.cpp", 12, "sid.cpp(12)"},
      {"C:\\Src\\Korvel\\qelMem.cpp", 345, "qelMem.cpp(345)"},
      {"plain.h", 1, "plain.h(1)"},
      {"/folder.d/noext", 7, "noext(7)"},
      {nullptr, 9, "<Invalid LPCSTR m_lpszFile>(9)"},
      {reinterpret_cast<const char*>(16), 3, "<Invalid LPCSTR m_lpszFile>(3)"},
  };
  for (const Case& c : cases) {
    char text[300];
    qelSID(c.file, c.line, "Sun Sep  5 03:07:46 1999", 'A').GetFileLine(text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  char small[6];
  // Six bytes hold five characters and the terminator, so source.cpp(99) is cut to sourc.
  qelSID("/a/b/source.cpp", 99, "", 'A').GetFileLine(small, sizeof small);
  EXPECT_STREQ(small, "sourc");
}

}  // namespace
