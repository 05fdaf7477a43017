// The class library's file over system descriptors: open modes, reads, writes,
// positions, Windows-form names, status, rename and remove, and the exceptions.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/class_file.h"
#include "test_support.h"

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Runs the code and hands back the file exception it threw (null when none).
template <typename Code>
CFileException* Thrown(Code code) {
  // The exception is thrown as a pointer and outlives this catch block, so the caller takes it
  // over and has to call Delete on it. Exceptions of other types pass through and fail the test.
  try {
    code();
  } catch (CFileException* e) {
    return e;
  }
  return nullptr;
}

TEST(CFile, OpenModesCreateTruncateOrKeep) {
  TempDir dir;
  const std::string path = dir.File("data.bin");
  WriteFile(path, "0123456789");
  struct Case {
    UINT flags;
    const char* after;  // the file's content after opening and writing "ab"
  };
  // Opening for writing keeps the content and starts at position 0, so "ab" replaces the first two
  // of the ten bytes. modeCreate empties the file first, leaving just "ab", unless modeNoTruncate
  // comes with it.
  const Case cases[] = {
      {CFile::modeWrite, "ab23456789"},
      {CFile::modeCreate | CFile::modeWrite, "ab"},
      {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, "ab23456789"},
      {CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary, "ab23456789"},
  };
  for (const Case& c : cases) {
    // Written afresh because the case before has changed the content.
    WriteFile(path, "0123456789");
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), c.flags)) << c.flags;
    file.Write("ab", 2);
    file.Close();
    EXPECT_EQ(ReadFile(path), c.after) << c.flags;
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  }
}

TEST(CFile, OpenFailuresReportCauseSystemErrorAndName) {
  TempDir dir;
  fs::create_directory(dir.File("folder"));
  struct Case {
    std::string name;
    UINT flags;
    int cause;
  };
  // modeCreate makes the file but not its folder, so a missing folder counts as fileNotFound too.
  // A folder given as the file is refused even for reading, and an empty name is simply not found.
  const Case cases[] = {
      {dir.File("missing.bin"), CFile::modeRead, CFileException::fileNotFound},
      {dir.File("missing.bin"), CFile::modeWrite, CFileException::fileNotFound},
      {dir.File("nofolder/x.bin"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
      {dir.File("folder"), CFile::modeRead, CFileException::accessDenied},
      {"", CFile::modeRead, CFileException::fileNotFound},
  };
  for (const Case& c : cases) {
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(c.name.c_str(), c.flags, &error)) << c.name;
    EXPECT_EQ(error.m_cause, c.cause) << c.name;
    // The name comes back just as it was passed, even when it is empty.
    EXPECT_EQ(error.m_strFileName, c.name);
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_FALSE(file.Open(c.name.c_str(), c.flags));  // no error object: just the result
  }
  CFileException error;
  CFile file;
  file.Open(dir.File("missing.bin").c_str(), CFile::modeRead, &error);
  // The system's own error number is kept beside the more general cause.
  EXPECT_EQ(error.m_lOsError, ENOENT);
  char text[256];
  ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
  EXPECT_NE(std::string(text).find("missing.bin"), std::string::npos) << text;
}

TEST(CFile, ReadsWritesSeeksAndSizes) {
  TempDir dir;
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("f.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
  file.Write("hello world", 11);
  EXPECT_EQ(file.GetLength(), 11u);
  EXPECT_EQ(file.GetPosition(), 11u);
  // Five back from the end of 11 bytes is 6. Reading "world" from there moves the position to 11
  // again, so the later step of -6 arrives at 5.
  EXPECT_EQ(file.Seek(-5, CFile::end), 6);
  // Zeroed because Read adds no terminator: the string comparison relies on the zeros after the
  // five bytes read.
  char buf[16] = {};
  EXPECT_EQ(file.Read(buf, sizeof buf), 5u);  // fewer only at the end
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(file.Read(buf, sizeof buf), 0u);
  EXPECT_EQ(file.Seek(-6, CFile::current), 5);
  file.SeekToBegin();
  EXPECT_EQ(file.GetPosition(), 0u);
  EXPECT_EQ(file.SeekToEnd(), 11u);
  // Shortening cuts the content from the end, so the first four of the eleven bytes stay.
  file.SetLength(4);
  EXPECT_EQ(file.GetLength(), 4u);
  file.Flush();
  file.Close();
  EXPECT_EQ(ReadFile(dir.File("f.bin")), "hell");
}

TEST(CFile, FailuresOfAnOpenFileThrowAutoDeletingExceptions) {
  TempDir dir;
  WriteFile(dir.File("r.bin"), "abc");
  CFile file;
  ASSERT_TRUE(file.Open(dir.File("r.bin").c_str(), CFile::modeRead));

  // A position before the start of the file is refused, and the exception names the file by the
  // path the object itself reports.
  CFileException* e = Thrown([&] { file.Seek(-1, CFile::begin); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CFileException::badSeek);
  EXPECT_EQ(e->m_strFileName, file.GetFilePath());
  e->Delete();

  e = Thrown([&] { file.Write("x", 1); });  // opened for reading only
  ASSERT_NE(e, nullptr);
  // Which cause a refused write gets is left open; it just may not be none.
  EXPECT_NE(e->m_cause, CFileException::none);
  EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
  e->Delete();

  // A null buffer has to end in an exception too, not in a crash.
  e = Thrown([&] { file.Read(nullptr, 1); });
  ASSERT_NE(e, nullptr);
  e->Delete();

  // The opening constructor throws what Open would have reported.
  e = Thrown([&] { CFile missing(dir.File("none.bin").c_str(), CFile::modeRead); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
  EXPECT_EQ(e->m_lOsError, ENOENT);
  e->Delete();

  // Thrown pointers are caught as the base class too.
  bool caught = false;
  try {
    CFileException::ThrowOsError(ENOSPC, "x");
  } catch (CException* base) {
    // The cast down is valid because ThrowOsError throws a CFileException. ENOSPC, the system's
    // number for a full disk, becomes diskFull.
    caught = static_cast<CFileException*>(base)->m_cause == CFileException::diskFull;
    base->Delete();
  }
  EXPECT_TRUE(caught);
  // Error 0 stands for success, so there is nothing to throw.
  EXPECT_NO_THROW(CFileException::ThrowOsError(0));
}

TEST(CFile, WindowsFormNamesAndTheNamesItReports) {
  TempDir dir;
  fs::create_directory(dir.File("Save"));
  WriteFile(dir.File("Save/Slot1.DAT"), "slot");
  CFile file;
  // The name has backslashes and lower case while the disk has Save/Slot1.DAT. Opening must find
  // it all the same, and the names reported afterwards are spelled as on the disk.
  ASSERT_TRUE(file.Open((dir.Path() + "\\save\\slot1.dat").c_str(), CFile::modeRead));
  EXPECT_EQ(file.GetFilePath(), dir.File("Save/Slot1.DAT"));
  EXPECT_EQ(file.GetFileName(), "Slot1.DAT");
  EXPECT_EQ(file.GetFileTitle(), "Slot1");
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 4), 4u);
  EXPECT_STREQ(buf, "slot");
  // This changes the name the object reports; the test makes no file called alias.ini.
  file.SetFilePath("alias.ini");
  EXPECT_EQ(file.GetFileName(), "alias.ini");

  // A new file goes into the folder that answers to the name.
  ASSERT_TRUE(file.Open((dir.Path() + "\\SAVE\\New.dat").c_str(), CFile::modeCreate | CFile::modeWrite));
  // The existing folder Save is used for SAVE, while the new file keeps the spelling it was given.
  EXPECT_EQ(file.GetFilePath(), dir.File("Save/New.dat"));
  file.Close();
  EXPECT_TRUE(fs::exists(dir.File("Save/New.dat")));
}

TEST(CFile, StatusOfNamesAndOpenFiles) {
  TempDir dir;
  const std::string path = dir.File("s.bin");
  WriteFile(path, "12345");
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_STREQ(status.m_szFullName, path.c_str());
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  EXPECT_NE(status.m_mtime.GetTime(), 0);
  EXPECT_FALSE(CFile::GetStatus(dir.File("none").c_str(), status));
  ASSERT_TRUE(CFile::GetStatus(dir.Path().c_str(), status));
  EXPECT_NE(status.m_attribute & CFile::directory, 0);

  // Times and the read-only attribute go back through SetStatus.
  CFileStatus wanted{};
  // A time long past, so reading it back cannot be confused with the moment the test wrote the
  // file.
  wanted.m_mtime = CTime(2001, 2, 3, 4, 5, 6);
  wanted.m_attribute = CFile::readOnly;
  CFile::SetStatus(path.c_str(), wanted);
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
  EXPECT_EQ(status.m_mtime, wanted.m_mtime);
  EXPECT_EQ(status.m_mtime.GetYear(), 2001);
  EXPECT_EQ(status.m_mtime.GetSecond(), 6);
  EXPECT_NE(status.m_attribute & CFile::readOnly, 0);

  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  ASSERT_TRUE(file.GetStatus(status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(status.m_mtime, wanted.m_mtime);
  file.Close();
  // Without an open file the call returns false instead of throwing.
  EXPECT_FALSE(file.GetStatus(status));

  // An attribute of 0 takes read-only off again, which also shows that SetStatus works on a file
  // that is read-only at the time.
  wanted.m_attribute = 0;
  CFile::SetStatus(path.c_str(), wanted);
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
  EXPECT_EQ(status.m_attribute & CFile::readOnly, 0);
  // GetStatus answers false for a missing name, but SetStatus returns nothing and reports it by
  // throwing.
  CFileException* e = Thrown([&] { CFile::SetStatus(dir.File("none").c_str(), wanted); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
  e->Delete();
}

TEST(CFile, RenameAndRemove) {
  TempDir dir;
  WriteFile(dir.File("a.txt"), "a");
  WriteFile(dir.File("b.txt"), "b");
  // The POSIX rename call replaces an existing target silently, so the refusal expected here does
  // not come from that call by itself.
  CFileException* e = Thrown([&] { CFile::Rename(dir.File("a.txt").c_str(), dir.File("b.txt").c_str()); });
  ASSERT_NE(e, nullptr);  // an existing target is never replaced
  e->Delete();
  EXPECT_EQ(ReadFile(dir.File("b.txt")), "b");
  CFile::Rename(dir.File("a.txt").c_str(), dir.File("c.txt").c_str());
  EXPECT_EQ(ReadFile(dir.File("c.txt")), "a");
  CFile::Remove(dir.File("c.txt").c_str());
  EXPECT_FALSE(fs::exists(dir.File("c.txt")));
  e = Thrown([&] { CFile::Remove(dir.File("c.txt").c_str()); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
  e->Delete();
}

TEST(CFile, DestructorClosesOnlyWhatItOpened) {
  TempDir dir;
  WriteFile(dir.File("x"), "x");
  // Kept outside the block so the number can be compared after the object that opened it is gone.
  int fd;
  {
    CFile file;
    ASSERT_TRUE(file.Open(dir.File("x").c_str(), CFile::modeRead));
    fd = file.m_hFile;
  }
  {
    CFile reopened;
    ASSERT_TRUE(reopened.Open(dir.File("x").c_str(), CFile::modeRead));
    // POSIX hands out the lowest free descriptor number. Had the first object left its file open,
    // this one would have got a different number.
    EXPECT_EQ(reopened.m_hFile, fd);  // the descriptor was given back
    // Declared last, it is destroyed first. If it closed the descriptor, reopened would then close
    // a number it no longer held.
    CFile wrapper(reopened.m_hFile);
  }  // the wrapper leaves the descriptor to its owner
}

}  // namespace
