// Single packed files: one file as a volume of one item, and back. Both report by
// their result; an existing destination that must not be replaced is left alone.
#include <cstring>

#include "korvel_Exception.h"
#include "korvel_String.h"
#include "korvel_Tools.h"
#include "korvel_VolMaker.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

bool IsName(LPCSTR lpszText) { return plat::IsReadableString(lpszText) && lpszText[0] != 0; }

// Writing the destination truncates it first: a file packed or unpacked onto
// itself would be lost before it is read.
bool SameFile(LPCSTR lpszA, LPCSTR lpszB) { return plat::FullPath(lpszA) == plat::FullPath(lpszB); }

// The checks and the destination's folders, common to both directions; throws.
void PrepareDestination(LPCSTR lpszWhat, LPCSTR lpszSource, LPCSTR lpszDestination, int bFailIfExists) {
  if (bFailIfExists && qelFileExist(lpszDestination))
    qelThrowException("%s failed, destination file already exist", lpszWhat);
  if (SameFile(lpszSource, lpszDestination))
    qelThrowException("%s failed, source and destination are the same file (%s)", lpszWhat, lpszDestination);
  if (!qelCreateDestinationFolder(lpszDestination, nullptr, 0))
    qelThrowException("%s failed, cannot create destination folder for %s", lpszWhat, lpszDestination);
}

// Closes the builder after an engine exception without letting a second one out.
void CloseAfterFailure(qelCVolMaker& maker) {
  try {
    maker.Close();
  } catch (qelCException* e) {
    e->Ignore();
    e->Delete();
  }
}

}  // namespace

int qelPackFile(LPCSTR lpszSource, LPCSTR lpszDestination, int bFailIfExists) {
  qelCHECK_TEXT(IsName(lpszSource), "((AfxIsValidString(lpszSource))&&(lpszSource[0]!=0))", nullptr,
                qelMsgInvalidStringPointer);
  qelCHECK_TEXT(IsName(lpszDestination), "((AfxIsValidString(lpszDestination))&&(lpszDestination[0]!=0))",
                nullptr, qelMsgInvalidStringPointer);
  if (!IsName(lpszSource) || !IsName(lpszDestination)) return 0;
  qelLOG('M', "qelPackFile %s -> %s", lpszSource, lpszDestination);

  qelCVolMaker maker;
  bool fOpened = false;
  try {
    PrepareDestination("qelPackFile", lpszSource, lpszDestination, bFailIfExists);
    // A missing source is found before the destination is created, so that an
    // existing destination is not lost to it.
    plat::FileStatus source;
    if (!plat::GetFileStatus(lpszSource, source)) qelThrowException("file not found (%s)", lpszSource);
    if (source.folder) qelThrowException("qelPackFile failed, %s is a folder", lpszSource);
    maker.Open(lpszDestination, qelVolModeWrite, qelVolPackDefault);
    fOpened = maker.IsOpen() != 0;
    maker.Pack(qelPackedFileAlias, lpszSource, nullptr, 0, qelVolPackPreserve);
    maker.Close();
    return 1;
  } catch (qelCException* e) {
    e->Ignore();
    e->Delete();
  }
  CloseAfterFailure(maker);
  if (fOpened) plat::RemoveFile(lpszDestination);
  return 0;
}

int qelUnpackFile(LPCSTR lpszSource, LPCSTR lpszDestination, int bFailIfExists) {
  qelCHECK_TEXT(IsName(lpszSource), "((AfxIsValidString(lpszSource))&&(lpszSource[0]!=0))", nullptr,
                qelMsgInvalidStringPointer);
  qelCHECK_TEXT(IsName(lpszDestination), "((AfxIsValidString(lpszDestination))&&(lpszDestination[0]!=0))",
                nullptr, qelMsgInvalidStringPointer);
  if (!IsName(lpszSource) || !IsName(lpszDestination)) return 0;
  qelLOG('M', "qelUnpackFile %s -> %s", lpszSource, lpszDestination);

  qelCVolMaker maker;
  try {
    PrepareDestination("qelUnpackFile", lpszSource, lpszDestination, bFailIfExists);
    maker.Open(lpszSource, qelVolModeRead, qelVolPackDefault);
    // Anything but a single packed file is refused before the destination is touched.
    if (!maker.IsOpen() || !maker.Find(qelPackedFileAlias))
      qelThrowException("qelUnpackFile failed, %s is no packed file", lpszSource);
    if (std::strlen(lpszDestination) >= MAX_PATH)
      qelThrowException("qelUnpackFile failed, the name is too long (%s)", lpszDestination);
    char szFolder[MAX_PATH], szName[MAX_PATH];
    qelStrMakePath(szFolder, lpszDestination, lpszDestination, nullptr, nullptr);
    qelStrMakePath(szName, nullptr, nullptr, lpszDestination, lpszDestination);
    // The item is written to the destination alone: its stored source name plays no part.
    maker.Unpack(qelPackedFileAlias, szFolder[0] ? szFolder : nullptr, szName);
    maker.Close();
    return 1;
  } catch (qelCException* e) {
    e->Ignore();
    e->Delete();
  }
  // A failed read has already removed what the unpacking created.
  CloseAfterFailure(maker);
  return 0;
}
