/*
 * Tests the library-wide exception object, which gathers messages from successive throws until it
 * is cleared. A throw sets a code and appends a message; GetErrorMessage then joins the text for
 * the code with the gathered messages, and Ignore or ReportError empties the object. Because every
 * test shares this one object and the debugger flags, the fixture resets them before and after
 * each test. Message boxes are observed through a reporter callback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "exception_support.h"
#include "korvel_Exception.h"
#include "korvel_System.h"
#include "platform/msgbox.h"

namespace {

std::string g_lastBox;
int g_criticalBoxes = 0;

// Keeps the text of the latest box but counts only those raised at a throw, so the box from
// ReportError changes g_lastBox and not the count. The spelling must match the library's text
// exactly.
void CountBoxes(const char*, const char* text, const char*) {
  g_lastBox = text;
  if (std::strstr(text, "Critical exception occured")) ++g_criticalBoxes;
}

class ExceptionTest : public testing::Test {
 protected:
  // The private environment comes first, before anything can write a log line. Marking the
  // debugger as already tested makes the present flag below decide, whether or not the tests run
  // under a real debugger.
  void SetUp() override {
    exception_support::UsePrivateEnvironment();
    _CriticalException.Ignore();
    g_fDebuggerTested = 1;
    g_fDebuggerPresent = 0;
    plat::SetMessageBoxReporter(CountBoxes);
    g_lastBox.clear();
    g_criticalBoxes = 0;
  }
  void TearDown() override {
    _CriticalException.Ignore();
    g_fDebuggerPresent = 0;
  }

  static std::string Message() {
    // Larger than the longest result, a heading plus 4094 characters of messages, so this helper
    // never cuts the text itself.
    char text[8192];
    _CriticalException.GetErrorMessage(text, sizeof text);
    return text;
  }
};

TEST_F(ExceptionTest, ThrowsInARowAccumulateTheirMessages) {
  for (int i = 1; i <= 2; ++i) {
    try {
      qelThrowException("cannot open input file (%s%d)", "level", i);
      FAIL() << "no throw";
    } catch (qelCException* e) {
      EXPECT_EQ(e, &_CriticalException);
      e->Delete();  // auto-delete is off: the library-wide object stays
    }
  }
  // Catching and deleting does not clear the object. It counts as thrown, with both messages kept,
  // until Ignore is called.
  EXPECT_TRUE(_CriticalException.IsThrown());
  EXPECT_EQ(Message(),
            "Application error occured !\n\n* cannot open input file (level1)\n* cannot open input file (level2)");
  _CriticalException.Ignore();
  EXPECT_FALSE(_CriticalException.IsThrown());
  EXPECT_EQ(Message(), "Application error occured !\n\n");
}

TEST_F(ExceptionTest, CodeTexts) {
  const struct {
    DWORD code;
    const char* text;
  } cases[] = {
      {qelEXC_FILE, "File error occured !"},
      {qelEXC_FILE_READ, "File read error occured !"},
      {qelEXC_FILE_OPEN_READ, "An error occured when accesing file for reading !"},
      {qelEXC_FILE_OPEN_WRITE, "An error occured when accessing file for writing !"},
      {qelEXC_FILE_WRITE, "File write error occured !"},
      {qelEXC_NO_MEMORY, "Not enough memory !"},
      {0, "Application error occured !"},
      {0x12345, "Application error occured !"},
  };
  // Codes without a text of their own, such as 0x12345, get the general heading, yet GetCode still
  // returns them unchanged.
  for (const auto& c : cases) {
    try {
      qelThrowException(c.code, "entry %d", 1);
    } catch (qelCException* e) {
      EXPECT_EQ(e->GetCode(), c.code);
      EXPECT_EQ(Message(), std::string(c.text) + "\n\n* entry 1");
    }
    _CriticalException.Ignore();
    EXPECT_EQ(_CriticalException.GetCode(), 0u);
  }
}

TEST_F(ExceptionTest, CatchableAsItsBasesAndAsUntypedPointer) {
  try {
    qelThrowException("first");
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(qelCException)));
    const CRuntimeClass* cls = e->GetRuntimeClass();
    EXPECT_STREQ(cls->m_lpszClassName, "qelCException");
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CException));
    e->Delete();
  }
  try {
    qelThrowException("second");
  } catch (CObject* o) {
    EXPECT_EQ(o, static_cast<CObject*>(&_CriticalException));
  }
  try {
    qelThrowException("third");
  } catch (void* p) {
    EXPECT_EQ(p, static_cast<void*>(&_CriticalException));
  }
  // No handler calls Ignore, so the three throws add up here whatever type caught them.
  EXPECT_EQ(Message(), "Application error occured !\n\n* first\n* second\n* third");
}

TEST_F(ExceptionTest, LongMessagesAreCutAndTheBufferNeverOverflows) {
  const std::string big(5000, 'x');
  _CriticalException.AppendMessage("%s", big.c_str());
  // The limit is 4094 characters: the mark "* " and 4092 of the 5000 x's. A further message then
  // adds nothing.
  EXPECT_EQ(_CriticalException.m_nBufferPos, 4094);
  EXPECT_EQ(std::strlen(_CriticalException.m_MsgBuffer), 4094u);
  EXPECT_EQ(std::string(_CriticalException.m_MsgBuffer, 4), "* xx");
  _CriticalException.AppendMessage("more");
  EXPECT_EQ(_CriticalException.m_nBufferPos, 4094);
  EXPECT_EQ(Message(), "Application error occured !\n\n* " + std::string(4092, 'x'));

  // Nearly full: the separator fits, the next entry is cut.
  _CriticalException.Ignore();
  _CriticalException.AppendMessage("%s", std::string(4088, 'y').c_str());
  _CriticalException.AppendMessage("abcdef");
  // The first entry takes 2 + 4088 = 4090 characters. The line break and mark take three more,
  // leaving room for one letter of abcdef.
  EXPECT_EQ(std::string(_CriticalException.m_MsgBuffer + 4090), "\n* a");
}

TEST_F(ExceptionTest, ErrorMessageIsCutToTheCallersBuffer) {
  _CriticalException.AppendMessage("disk full");
  char text[16];
  std::memset(text, '#', sizeof text);
  // Size 0 leaves the buffer untouched and size 1 stores just the terminator; both return false.
  // From size 5 on a cut text still counts as success. The heading with its two line breaks has 29
  // characters, so 30 bytes hold it exactly and drop the message.
  EXPECT_FALSE(_CriticalException.GetErrorMessage(text, 0));
  EXPECT_EQ(text[0], '#');
  EXPECT_FALSE(_CriticalException.GetErrorMessage(text, 1));
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(_CriticalException.GetErrorMessage(text, 5));
  EXPECT_STREQ(text, "Appl");
  char exact[40];
  EXPECT_TRUE(_CriticalException.GetErrorMessage(exact, 30));
  EXPECT_STREQ(exact, "Application error occured !\n\n");
}

TEST_F(ExceptionTest, ReportErrorShowsTheTextAndClears) {
  _CriticalException.SetCode(qelEXC_FILE_WRITE);
  _CriticalException.AppendMessage("write failed (%s)", "save.dat");
  EXPECT_EQ(_CriticalException.ReportError(), win::IDOK);
  EXPECT_EQ(g_lastBox, "File write error occured !\n\n* write failed (save.dat)");
  EXPECT_FALSE(_CriticalException.IsThrown());
  EXPECT_EQ(_CriticalException.GetCode(), 0u);
}

TEST_F(ExceptionTest, WithADebuggerOnlyTheFirstThrowOfASeriesAsks) {
  g_fDebuggerPresent = 1;
  auto throwOnce = [] {
    try {
      qelThrowException("volume write failed");
    } catch (qelCException*) {
    }
  };
  // The lambda swallows the exception without clearing it, so the message stays pending. That is
  // why the second throw shows no box and the one after Ignore does.
  throwOnce();
  EXPECT_EQ(g_criticalBoxes, 1);
  EXPECT_NE(g_lastBox.find("volume write failed"), std::string::npos);
  throwOnce();
  EXPECT_EQ(g_criticalBoxes, 1);  // a message is pending
  _CriticalException.Ignore();
  throwOnce();
  EXPECT_EQ(g_criticalBoxes, 2);

  g_fDebuggerPresent = 0;
  _CriticalException.Ignore();
  throwOnce();
  EXPECT_EQ(g_criticalBoxes, 2);
}

TEST_F(ExceptionTest, EveryAppendedMessageIsLogged) {
  // No throw is needed: appending alone writes the error line to the log.
  _CriticalException.AppendMessage("file not found (%s)", "intro.vol");
  EXPECT_NE(exception_support::Log().find("E exception.cpp"), std::string::npos);
  EXPECT_NE(exception_support::Log().find("file not found (intro.vol)\n"), std::string::npos);
}

}  // namespace
