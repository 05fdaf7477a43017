/*
 * Wraps a POSIX file descriptor as an object that opens regular files, reads, writes, seeks and
 * closes, and adds path-based calls for status, renaming and removal. Open sets the descriptor,
 * the close flag and the full path together once its checks pass; Close and Abort clear all three.
 * Failures mostly leave as heap-allocated CFileException pointers built from errno through
 * LastOsError and ThrowOsError, while Open and both GetStatus calls answer 0 instead.
 */
#include "platform/class_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

// IsDerivedFrom compares these records by address, climbing from here to CException's record and
// then CObject's.
const CRuntimeClass CFileException::classCFileException = {"CFileException", sizeof(CFileException),
                                                           &CException::classCException};
const CRuntimeClass CFile::classCFile = {"CFile", sizeof(CFile), &CObject::classCObject};

// ---- CFileException ----

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : CException(1), m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName ? lpszFileName : "") {}

const CRuntimeClass* CFileException::GetRuntimeClass() const { return &classCFileException; }

void CFileException::Clear() {
  m_cause = none;
  m_lOsError = -1;
  m_strFileName.clear();
}

// Several errno values share one cause, so m_lOsError keeps the exact one: EISDIR and EROFS both
// give accessDenied. EINVAL is not listed and would become genericException, which is why Seek
// builds its badSeek exceptions itself.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOLCK:
    case EDEADLK: return lockViolation;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
  }
}

// Returns normally for 0. Callers that go on as if this had thrown rely on LastOsError, which
// turns an errno of 0 into EIO.
void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  if (lOsError != 0) throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!error || maxError == 0) return 0;
  // Indexed by m_cause, so the order must follow the cause values from none to endOfFile. Each
  // text needs exactly one %s, filled with the file name below.
  static const char* const kTexts[] = {
      "No error occurred while accessing %s.",
      "An unexpected error occurred while accessing %s.",
      "The file %s does not exist.",
      "The path of %s is not valid.",
      "%s cannot be opened: too many files are open.",
      "Access to %s is not allowed.",
      "The handle of %s is not valid.",
      "%s cannot be removed: it is the current folder.",
      "%s cannot be created: the folder is full.",
      "The position cannot be set in %s.",
      "The device reported an input or output error on %s.",
      "%s is in use by another program.",
      "A locked part of %s cannot be reached.",
      "The disk is full while writing %s.",
      "Reading %s went past its end.",
  };
  const char* text = (m_cause >= 0 && m_cause <= endOfFile) ? kTexts[m_cause] : kTexts[genericException];
  const char* name = m_strFileName.empty() ? "an unnamed file" : m_strFileName.c_str();
  std::snprintf(error, maxError, text, name);
  return 1;
}

// ---- CFile ----

namespace {

// The system error of the last call, as the file exception carries it.
LONG LastOsError() { return errno ? static_cast<LONG>(errno) : static_cast<LONG>(EIO); }

// Accepts both separators. A path without one comes back whole, and one ending in a separator
// gives an empty name.
std::string LastPart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

BYTE AttributesOf(const WIN32_FIND_DATA& data) {
  const DWORD kept = win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN |
                     win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_DIRECTORY |
                     win::FILE_ATTRIBUTE_ARCHIVE;
  return static_cast<BYTE>(data.dwFileAttributes & kept);
}

// Shared by both GetStatus calls. The high size half is widened before the shift, since shifting a
// 32-bit value by 32 is undefined; halves 1 and 5 combine to 4294967301. A name too long for
// m_szFullName is cut.
void FillStatus(const WIN32_FIND_DATA& data, const std::string& fullName, CFileStatus& rStatus) {
  rStatus = CFileStatus{};
  rStatus.m_mtime = CTime(plat::UnixFromFileTime(data.ftLastWriteTime));
  rStatus.m_atime = CTime(plat::UnixFromFileTime(data.ftLastAccessTime));
  rStatus.m_ctime = CTime(plat::UnixFromFileTime(data.ftCreationTime));
  rStatus.m_size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  rStatus.m_attribute = AttributesOf(data);
  std::snprintf(rStatus.m_szFullName, sizeof rStatus.m_szFullName, "%s", fullName.c_str());
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(0) {}

// Borrows a descriptor: with the close flag at 0, neither the destructor, Abort nor Close closes
// it. Its name stays empty until SetFilePath supplies one.
CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(0) {}

// The error is filled on the stack, so a heap copy is thrown that outlives this frame. A failed
// Open holds no descriptor, so nothing leaks although the destructor does not run.
CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(0) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName.c_str());
}

// Ignores the result of close; a caller that must learn of a failure there has to call Close
// first.
CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) ::close(m_hFile);
  m_hFile = hFileNull;
}

const CRuntimeClass* CFile::GetRuntimeClass() const { return &classCFile; }

std::string CFile::GetFileName() const { return LastPart(m_strFileName); }

std::string CFile::GetFileTitle() const {
  std::string name = GetFileName();
  size_t dot = name.rfind('.');
  // A leading dot does not start an extension: ".config" stays whole, while "a.tar.gz" gives
  // "a.tar".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string CFile::GetFilePath() const { return m_strFileName; }

// Changes only the stored name, which exceptions and the member GetStatus use; the open descriptor
// and the file on disk stay as they are.
void CFile::SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName ? lpszNewName : ""; }

// A file still open is dropped through Abort, so an error in closing it goes unreported. On
// failure the object is left closed with an empty name, and pError, if given, is filled; on
// success pError is not touched.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != hFileNull) Abort();
  m_bCloseOnDelete = 0;
  m_strFileName.clear();
  auto fail = [&](LONG osError) -> BOOL {
    if (pError) {
      pError->m_lOsError = osError;
      pError->m_cause = CFileException::OsErrorToException(osError);
      pError->m_strFileName = lpszFileName ? lpszFileName : "";
    }
    return 0;
  };
  if (!lpszFileName || !*lpszFileName) return fail(ENOENT);

  // Programs started later by exec do not inherit the descriptor.
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: return fail(EINVAL);  // both access bits: no such mode
  }
  // Creating empties an existing file unless modeNoTruncate is also set; without modeCreate that
  // flag has no effect.
  if (nOpenFlags & modeCreate) flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);

  std::string path = plat::FullPath(lpszFileName);
  // Without blocking: opening a FIFO would wait for its other end for ever.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) return fail(LastOsError());
  struct stat st {};
  // Tests the opened descriptor, not the path, so the answer concerns the very file that will be
  // used. Blocking mode comes back only after the file has proved regular.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return fail(EACCES);  // a folder, FIFO or device cannot be opened as a file
  }
  m_hFile = fd;
  m_bCloseOnDelete = 1;
  m_strFileName = path;
  return 1;
}

DWORD CFile::GetPosition() const {
  off_t at = ::lseek(m_hFile, 0, SEEK_CUR);
  if (at < 0) CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
  // Offsets beyond 32 bits are reported as 0xFFFFFFFF.
  return at > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<DWORD>(at);
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
  // An unknown origin becomes -1 and is refused before lseek runs.
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
  if (whence < 0) throw new CFileException(CFileException::badSeek, EINVAL, m_strFileName.c_str());
  off_t at = ::lseek(m_hFile, lOff, whence);
  // A target before the start is a bad seek, whatever number the system gives it.
  if (at < 0 && errno == EINVAL) throw new CFileException(CFileException::badSeek, EINVAL, m_strFileName.c_str());
  if (at < 0) CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
  // The result must fit a LONG, so the highest position this can return is 0x7FFFFFFF.
  if (at > 0x7FFFFFFF) throw new CFileException(CFileException::badSeek, EOVERFLOW, m_strFileName.c_str());
  return static_cast<LONG>(at);
}

// Growing the file fills the new part with zeros; the current position does not move.
void CFile::SetLength(DWORD dwNewLen) {
  if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
    CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
}

DWORD CFile::GetLength() const {
  struct stat st {};
  if (fstat(m_hFile, &st) != 0) CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
  return st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<DWORD>(st.st_size);
}

// Loops because one read may deliver less than asked. Asked for 100 bytes with 60 left, it gets
// 60, then 0, and returns 60: a short count means the end was reached, and no exception is thrown
// for it.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (!lpBuf) throw new CFileException(CFileException::genericException, EINVAL, m_strFileName.c_str());
  auto* p = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    ssize_t got = ::read(m_hFile, p + done, nCount - done);
    // A signal arrived before any data moved, so the same request is repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
    if (got <= 0) break;
    done += static_cast<UINT>(got);
  }
  return done;
}

// Returns normally only when all nCount bytes were accepted; partial writes continue from where
// they stopped.
void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) throw new CFileException(CFileException::genericException, EINVAL, m_strFileName.c_str());
  const auto* p = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    ssize_t put = ::write(m_hFile, p + done, nCount - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
    // Zero progress counts as a full disk; otherwise the loop could run for ever.
    if (put <= 0) throw new CFileException(CFileException::diskFull, ENOSPC, m_strFileName.c_str());
    done += static_cast<UINT>(put);
  }
}

// Does the work of Close but drops any error, so Open can use it without an exception getting out.
void CFile::Abort() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) ::close(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = 0;
  m_strFileName.clear();
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // EINVAL and EROFS mean that this kind of file cannot be synchronised, which is not treated as a
  // failure.
  if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
    CFileException::ThrowOsError(LastOsError(), m_strFileName.c_str());
}

void CFile::Close() {
  int result = 0;
  LONG error = 0;
  // Copied because the member is cleared before the exception that needs it is thrown.
  std::string name = m_strFileName;
  if (m_hFile != hFileNull && m_bCloseOnDelete) {
    result = ::close(m_hFile);
    // An interrupted close is not retried: on Linux the descriptor is already released, and its
    // number may belong to another file by then.
    if (result != 0 && errno != EINTR) error = LastOsError();
  }
  m_hFile = hFileNull;
  m_bCloseOnDelete = 0;
  m_strFileName.clear();
  // Thrown last, so the object is already closed and reusable when the caller catches this.
  if (error) CFileException::ThrowOsError(error, name.c_str());
}

// Looks the stored name up for attributes and creation time, then overwrites size, write time and
// access time from the descriptor. It therefore still answers when the name no longer leads to a
// file.
BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  rStatus = CFileStatus{};
  if (m_hFile == hFileNull) return 0;
  struct stat st {};
  if (fstat(m_hFile, &st) != 0) return 0;
  WIN32_FIND_DATA data{};
  // The name decides hidden; the descriptor decides everything else.
  if (!plat::FindDataOf(m_strFileName, data)) std::memset(&data, 0, sizeof data);
  data.ftLastWriteTime = plat::FileTimeFromUnix(st.st_mtim.tv_sec, static_cast<std::uint32_t>(st.st_mtim.tv_nsec));
  data.ftLastAccessTime = plat::FileTimeFromUnix(st.st_atim.tv_sec, static_cast<std::uint32_t>(st.st_atim.tv_nsec));
  // Without a known creation time, the last write time stands in.
  if (plat::FileTimeValue(data.ftCreationTime) == 0) data.ftCreationTime = data.ftLastWriteTime;
  // Splits the size for FillStatus to join again: 5368709120 gives high 1 and low 1073741824.
  data.nFileSizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(st.st_size) >> 32);
  data.nFileSizeLow = static_cast<DWORD>(st.st_size);
  FillStatus(data, m_strFileName, rStatus);
  return 1;
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
  rStatus = CFileStatus{};
  if (!lpszFileName || !*lpszFileName) return 0;
  WIN32_FIND_DATA data{};
  if (!plat::FindDataOf(lpszFileName, data)) return 0;
  FillStatus(data, plat::FullPath(lpszFileName), rStatus);
  return 1;
}

// Applies only the two times and the read-only attribute; other fields of status are ignored. A
// zero m_mtime leaves both times alone.
void CFile::SetStatus(LPCSTR lpszFileName, const CFileStatus& status) {
  std::string path = plat::NativePath(lpszFileName ? lpszFileName : "");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) CFileException::ThrowOsError(LastOsError(), lpszFileName);
  if (status.m_mtime.GetTime() != 0) {
    timespec times[2] = {};
    // utimensat sets both times at once, so a missing access time takes the modification time.
    times[0].tv_sec = status.m_atime.GetTime() != 0 ? status.m_atime.GetTime() : status.m_mtime.GetTime();
    times[1].tv_sec = status.m_mtime.GetTime();
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
      CFileException::ThrowOsError(LastOsError(), lpszFileName);
  }
  mode_t mode = st.st_mode & 07777;
  // Read-only removes all three write bits, but clearing it gives back only the owner's: 0664
  // becomes 0444, then 0644.
  mode_t wanted = (status.m_attribute & readOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (wanted != mode && ::chmod(path.c_str(), wanted) != 0)
    CFileException::ThrowOsError(LastOsError(), lpszFileName);
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
  std::string from = plat::NativePath(lpszOldName ? lpszOldName : "");
  std::string to = plat::FullPath(lpszNewName ? lpszNewName : "");
  // Renaming never replaces an existing file.
  struct stat st {};
  // lstat does not follow links, so even a dangling symbolic link at the new name counts as
  // existing.
  if (::lstat(to.c_str(), &st) == 0) CFileException::ThrowOsError(EEXIST, lpszOldName);
  if (::rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowOsError(LastOsError(), lpszOldName);
}

// Removes a symbolic link itself, not its target. Descriptors already open on the file keep
// working until closed.
void CFile::Remove(LPCSTR lpszFileName) {
  std::string path = plat::NativePath(lpszFileName ? lpszFileName : "");
  if (::unlink(path.c_str()) != 0) CFileException::ThrowOsError(LastOsError(), lpszFileName);
}
