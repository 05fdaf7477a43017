/*
 * Checks how a bug report is saved, which folder and addresses are remembered, and how mail and
 * the diagnostic dialogs behave when a service or display is absent. The fixture points
 * ZEMBRA_REGISTRY at a file in a temporary folder, so the tests can compare what the engine stores
 * under the AssertBox key with what it reads back. The dialog tests do not use that fixture: they
 * drive a separate program, dialog_probe, and search the text it prints. Since settings travel
 * through environment variables of this process, each test sets the ones it depends on before
 * calling the engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../core/check_log.h"
#include "korvel_BugReport.h"
#include "korvel_Mail.h"
#include "korvel_Tools.h"
#include "platform/registry.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// Compared character for character with the saved report, so its length has to match the rule the
// engine writes.
const std::string kDashes(56, '-');

// A registry of the test's own, so that each test starts with nothing remembered.
class BugReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before the overwrite below, because setenv may invalidate the text
    // getenv points to.
    m_saved = std::getenv("ZEMBRA_REGISTRY");
    setenv("ZEMBRA_REGISTRY", m_dir.File("registry").c_str(), 1);
  }
  // Gives the old registry back to tests outside the fixture, which run in the same process.
  void TearDown() override { setenv("ZEMBRA_REGISTRY", m_saved.c_str(), 1); }

  // Creates the missing levels on the way down, so a test can plant values before the engine has
  // stored any. The caller closes the returned key.
  static HKEY Key() {
    return qelRegOpenCreate(qelRegOpenCreate(qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software"), "quenvar"),
                            "AssertBox");
  }
  static DWORD Number(const char* name) {
    HKEY key = Key();
    // No test expects 0xDEAD, so a read that leaves the value untouched shows up as a mismatch and
    // not as a believable 0.
    DWORD value = 0xDEAD;
    qelRegGetInt(key, name, &value);
    qelRegClose(key);
    return value;
  }
  static std::string Text(const char* name) {
    HKEY key = Key();
    // Zero-filled, so a value that is missing comes back as an empty string; the failed-copy test
    // relies on that.
    char text[300] = {};
    DWORD size = sizeof text;
    qelRegGetString(key, name, text, &size);
    qelRegClose(key);
    return text;
  }
  // A text value stored as raw bytes, without a terminator.
  static void RawText(const char* name, const std::string& bytes) {
    HKEY key = Key();
    win::RegSetValueEx(key, name, win::REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
    qelRegClose(key);
  }

  TempDir m_dir;
  std::string m_saved;
};

TEST_F(BugReport, SavedReportIsTheLogOrTheLogAndTheFramedComment) {
  const std::string plain = m_dir.File("plain.bug");
  const std::string commented = m_dir.File("commented.bug");
  testing_support::WriteFile(commented, "an older, longer report that the new one replaces entirely\n");
  // The log as the save finds it: every line written so far (a test line flushes it).
  auto logNow = [] {
    qelLOG('T', "the log so far");
    return check_log::LogText();
  };
  // Taken directly before the save, because the whole file is compared and any line logged in
  // between would break the match. The second save gets a fresh snapshot for the same reason.
  const std::string logBefore = logNow();
  // An empty comment leaves the frame out altogether, and the null one further down is accepted
  // the same way.
  ASSERT_EQ(qelSaveBugReport(plain.c_str(), ""), 1);
  EXPECT_EQ(ReadFile(plain), logBefore);

  const std::string logAfter = logNow();
  ASSERT_EQ(qelSaveBugReport(commented.c_str(), "It crashed\nafter the second level."), 1);
  // The frame is rule, title, rule, comment, rule. The comment's own line break is kept, and no
  // newline follows the last rule.
  EXPECT_EQ(ReadFile(commented), logAfter + kDashes + "\nUSER COMMENT\n" + kDashes +
                                     "\nIt crashed\nafter the second level.\n" + kDashes);

  // A line the log still holds back is in the report all the same.
  qelLOG('I', "the line just before the report");
  ASSERT_EQ(qelSaveBugReport(plain.c_str(), nullptr), 1);
  EXPECT_NE(ReadFile(plain).find("the line just before the report"), std::string::npos);
}

TEST_F(BugReport, TheNextReportGoesWhereTheLastWasSaved) {
  // Nothing is remembered yet, so the name has to fall back to the folder that qelGetSystemFolder
  // gives for 1.
  const std::string first = qelBugReportFileName();
  char temp[MAX_PATH];
  ASSERT_EQ(qelGetSystemFolder(1, temp), 1);
  // rfind with position 0 can match at the very start alone, which makes it a prefix test.
  EXPECT_EQ(first.rfind(temp, 0), 0u) << first;
  // DDD_HHMMSS.BUG
  const std::string name = first.substr(first.find_last_of('/') + 1);
  // 3 for the day, 1 for the underscore, 6 for the time and 4 for the extension make 14, so the
  // extension starts at index 10.
  EXPECT_EQ(name.size(), 14u) << name;
  EXPECT_EQ(name.substr(3, 1), "_");
  EXPECT_EQ(name.substr(10), ".BUG");

  ASSERT_EQ(qelSaveBugReport(m_dir.File("report.bug").c_str(), nullptr), 1);
  // What is stored is the folder with its closing slash, without the file name, so a new name can
  // be appended directly.
  EXPECT_EQ(Text("SaveLocation"), m_dir.Path() + "/");
  EXPECT_EQ(qelBugReportFileName().rfind(m_dir.Path() + "/", 0), 0u);
}

TEST_F(BugReport, AFailedCopyIsReportedAndRemembersNothing) {
  // A regular file stands where the path needs a folder, so opening the report below it fails
  // whatever rights the test runs with.
  testing_support::WriteFile(m_dir.File("file"), "a file where a folder would be");
  EXPECT_EQ(qelSaveBugReport(m_dir.File("file/x.bug").c_str(), "text"), 0);
  EXPECT_EQ(qelSaveBugReport("", "text"), 0);
  EXPECT_EQ(qelSaveBugReport(nullptr, "text"), 0);
  // The empty text means that none of the three failed saves stored its folder.
  EXPECT_EQ(Text("SaveLocation"), "");
}

TEST_F(BugReport, FirstUseOffersTheMakersAddressAndRemembersItAfterASend) {
  qelSBugReportAddresses first = qelReadBugReportAddresses();
  ASSERT_EQ(first.list, std::vector<std::string>{qelBugReportAddress});
  EXPECT_EQ(first.nSelection, 0);

  // The address is already in the list, so it is not added a second time: the count stays 1 and
  // the default points to entry 0.
  qelRememberBugReportAddresses(first.list, qelBugReportAddress);
  EXPECT_EQ(Text("Address 0"), qelBugReportAddress);
  EXPECT_EQ(Number("Count"), 1u);
  EXPECT_EQ(Number("Default"), 0u);
}

TEST_F(BugReport, ANewAddressGoesBehindTheOthersAndBecomesTheDefault) {
  qelRememberBugReportAddresses({"zed@example.org", "Amy@example.org"}, "zed@example.org");
  // Listed sorted without regard to case, the default selected where it sorts to.
  qelSBugReportAddresses read = qelReadBugReportAddresses();
  EXPECT_EQ(read.list, (std::vector<std::string>{"Amy@example.org", "zed@example.org"}));
  // The selection is an index into the sorted list. Zed was passed first but sorts behind Amy,
  // hence 1.
  EXPECT_EQ(read.nSelection, 1);

  qelRememberBugReportAddresses(read.list, "bob@example.org");
  EXPECT_EQ(Number("Count"), 3u);
  // Default counts in stored order, nSelection in sorted order. Stored are Amy 0, zed 1, bob 2, so
  // the default is 2; sorted, bob comes between the others, so the selection read below is 1.
  EXPECT_EQ(Number("Default"), 2u);
  EXPECT_EQ(Text("Address 0"), "Amy@example.org");
  EXPECT_EQ(Text("Address 2"), "bob@example.org");
  read = qelReadBugReportAddresses();
  EXPECT_EQ(read.list, (std::vector<std::string>{"Amy@example.org", "bob@example.org", "zed@example.org"}));
  EXPECT_EQ(read.nSelection, 1);

  // Typed again: nothing new, the default follows it.
  qelRememberBugReportAddresses(read.list, "zed@example.org");
  EXPECT_EQ(Number("Count"), 3u);
  EXPECT_EQ(Number("Default"), 2u);
}

TEST_F(BugReport, StoredAddressesAreReadBackTerminatedOrSkipped) {
  HKEY key = Key();
  qelRegSetInt(key, "Count", 4);
  // Refers to the stored entry 3. With entries 1 and 2 skipped it is the second one left, so the
  // selection has to be translated to 1.
  qelRegSetInt(key, "Default", 3);
  qelRegClose(key);
  RawText("Address 0", std::string(255, 'a'));  // fits the 256 bytes with its terminator
  RawText("Address 1", std::string(256, 'b'));  // would leave no room for one: skipped
  // "Address 2" is missing: skipped.
  RawText("Address 3", "c@example.org");
  const qelSBugReportAddresses read = qelReadBugReportAddresses();
  EXPECT_EQ(read.list, (std::vector<std::string>{std::string(255, 'a'), "c@example.org"}));
  EXPECT_EQ(read.nSelection, 1);

  // More than 300 characters, too long for the location. The search for twenty d's in a row shows
  // that not even a shortened piece of it ends up in the name.
  RawText("SaveLocation", m_dir.Path() + "/" + std::string(300, 'd'));
  EXPECT_EQ(qelBugReportFileName().find(std::string(20, 'd')), std::string::npos) << "a location too long is not used";
}

TEST(Mail, NoServiceIsInstalledSoSendingSaysSo) {
  // The bare numbers 0 and 5 are asked for along with the named services, and they too must answer
  // 0.
  for (int kind : {0, qelMAIL_CMC, qelMAIL_SimpleMAPI, qelMAIL_ExtendedMAPI, qelMAIL_OLEMessaging, 5})
    EXPECT_EQ(qelMail_Installed(kind), 0) << kind;
  EXPECT_EQ(qelMail_SendMessage("a@example.org", "Bug report", "text", nullptr, 3), qelMAIL_NotInstalled);
  // Without a display there is no wait window, and destroying none is harmless.
  qelCWaitWnd wait(nullptr, qelIDD_WAIT, nullptr);
  EXPECT_EQ(wait.m_hWaitWnd, nullptr);
}

TEST(BugReportDialogs, SendingWithoutMailSaysSoAndClosesWithoutRemembering) {
  // Answers the message box by itself; otherwise the test could wait for someone to press a
  // button.
  setenv("ZEMBRA_MSGBOX", "ok", 1);
  // Has to exist before the send, since the message is looked for in what is logged from here on.
  check_log::Watch log;
  // The result is true although no mail went out, while the empty recipient below gives false.
  EXPECT_TRUE(qeliSendBugReport(nullptr, {qelBugReportAddress}, "x@example.org", "comment"));
  EXPECT_FALSE(qeliSendBugReport(nullptr, {qelBugReportAddress}, "", "comment"));
  // A 'T' line flushes the log, so the message before it can be read back even if it was still
  // held.
  qelLOG('T', "after the send");
  EXPECT_NE(log.Text().find("Simple MAPI service not installed on this machine. Unable to send bug report.\n"
                            "Please, save bug report to disk and use your email program to send it manually"),
            std::string::npos)
      << log.Text();
}

}  // namespace

TEST(BugReportDialogs, OpenAndCloseUnderAVirtualDisplay) {
  // The windows are opened in a child process, where xvfb-run -a picks a free display number.
  // ZEMBRA_MSGBOX is passed empty because other tests here set it in this process, and a preset
  // answer would replace the button presses.
  const testing_support::RunResult run = testing_support::RunProgram(
      "/usr/bin/xvfb-run", {"-a", testing_support::BinPath("dialog_probe")},
      // Escape and Debug with Shift leave the assertion open; Ignore answers it. GTK keeps
      // what it allocates until the process ends. Each static text reports its room.
      {{"ZEMBRA_DIALOG_PRESS", "escape,shift-debug,ignore"}, {"ZEMBRA_MSGBOX", ""}, {"LSAN_OPTIONS", "detect_leaks=0"},
       {"ZEMBRA_DIALOG_LAYOUT", "1"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The check box digits belong to successive calls with 1, 1, 2 and 0: each is 1 where the box's
  // earlier state differs from the new value, so just the repeated 1 gives 0. In the clipboard
  // line the probe reads pixel 3 as top-left and pixel 2 as bottom-right, since a DIB of 3 by 2
  // keeps its bottom row first.
  for (const char* line : {"assertion answer -1\n", "object tree 2\n", "wait window 1\n", "found 1\n",
                           "enable text 1, missing control 0\n", "check on a text 0\n", "found after closing 0\n",
                           "check box 1 0 1 1, on the text 0\n", "clipboard 3x2 top-left 112233 bottom-right 010203\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
  // No caption of the assertion dialog or the wait window is cut.
  int captions = 0;
  // Each match is one reported static text. Searching again from at + 1 steps past the current
  // match, without which the loop would never advance.
  for (size_t at = run.output.find("\" room "); at != std::string::npos; at = run.output.find("\" room ", at + 1)) {
    int roomW = 0, roomH = 0, needW = 0, needH = 0;
    // All four numbers must be parsed; otherwise the zeros they start with would pass the
    // comparisons below.
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "\" room %dx%d needs %dx%d", &roomW, &roomH, &needW, &needH), 4);
    // On failure, prints up to 80 characters before the match, where the caption stands, clamped
    // to the start of the output.
    EXPECT_LE(needW, roomW) << run.output.substr(at > 80 ? at - 80 : 0, 120);
    EXPECT_LE(needH, roomH) << run.output.substr(at > 80 ? at - 80 : 0, 120);
    ++captions;
  }
  EXPECT_NE(run.output.find("caption \"Last system error\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("caption \"Sending message, please wait...\""), std::string::npos) << run.output;
  // Guards the loop above: if the probe printed no layout lines, it would check nothing and still
  // pass.
  EXPECT_GE(captions, 11);
}

TEST(BugReportDialogs, UnreadableTextsShowTheirMarkersInTheMessageBox) {
  // The probe passes the same unreadable pointer for its six texts, and each must be replaced by
  // the marker naming its parameter. Exit code 0 shows that reading them did not end the process.
  // With DISPLAY empty the box's text is found in the program's output.
  const testing_support::RunResult run =
      testing_support::RunProgram("dialog_probe", {"unreadable"}, {{"ZEMBRA_MSGBOX", "ignore"}, {"DISPLAY", ""}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* marker : {"<Invalid LPCSTR lpszExpression>", "<Invalid LPCSTR lpszDescription>",
                             "<Invalid LPCSTR lpszApplication>", "<Invalid LPCSTR lpszSource>",
                             "<Invalid LPCSTR lpszModified>", "<Invalid LPCSTR lpszLastError>",
                             "assertion answer -1\n"})
    EXPECT_NE(run.output.find(marker), std::string::npos) << marker << run.output;
}

TEST(BugReportDialogs, WithoutADisplayTheHelpersFailAndTheAssertionIsAnsweredUnattended) {
  // A control that cannot be enabled is a failed check: ignored here.
  setenv("ZEMBRA_MSGBOX", "ignore", 1);
  // Capturing has to begin before the failing call, since the text of the failed check goes to
  // stderr and is looked up right after it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(qelEnableDlgControl(nullptr, 1002, 1), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the dialog and its control exist"), std::string::npos);
  EXPECT_EQ(qelSetCheckButton(nullptr, 1002, 1), 0);
  // This is the title the probe finds while its wait window is open; here no window exists, so the
  // answer is 0.
  EXPECT_EQ(qelFindApplication("wxDialog", "Sending message, please wait..."), 0);
  // The same probe as under the virtual display, but DISPLAY is empty: the assertion takes its
  // answer from ZEMBRA_MSGBOX, the wait window has no handle and no picture reaches the clipboard.
  const testing_support::RunResult run =
      testing_support::RunProgram("dialog_probe", {}, {{"ZEMBRA_MSGBOX", "ignore"}, {"DISPLAY", ""}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[answered: ignore]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("assertion answer -1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("wait window 0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("clipboard none\n"), std::string::npos) << run.output;
}
