// Services on top of the volume object: the builder by which the game writes and
// reads volumes of its own (a save slot is a volume of three items), the copier
// that copies a name to a disk file keeping its time stamps, and single packed
// files (a volume of one item) with their packer and unpacker.
#pragma once
#include "korvel_Volume.h"
#include "platform/class_file.h"

// A volume opened for writing or reading, owned while open. Failures are those of
// qelCVolume, passed on as engine exceptions.
class QEL_API qelCVolMaker {
 public:
  qelCVolMaker();
  // Closes; a failure to finish a written volume is logged, not thrown.
  ~qelCVolMaker();
  qelCVolMaker(const qelCVolMaker&) = delete;
  qelCVolMaker& operator=(const qelCVolMaker&) = delete;

  // A builder that is still open is closed first (a written volume gets its
  // directory and trailer). dwMode: qelVolModeRead, qelVolModeWrite or
  // qelVolModeAppend. A file that is not a volume opened for reading leaves the
  // builder closed; a write that cannot begin throws and leaves it closed.
  void Open(LPCSTR lpszVolumeName, DWORD dwMode, int nPack);
  // One disk file or folder by path (null source: the alias).
  void Pack(LPCSTR lpszDestAlias, LPCSTR lpszSrcName, const void* lpDirData, DWORD dwDirDataSize, int nPack);
  // One item from an open file (its bytes from the start; status and full name from
  // the file unless lpStatus is given), or a folder entry from a status with the
  // folder bit and no file.
  void Pack(LPCSTR lpszDestAlias, CFile* lpSrcFile, const void* lpDirData, DWORD dwDirDataSize,
            const qelCVolStatus* lpStatus, int nPack);
  // One item to a disk file below the root; see qelCVolume::FileUnpack.
  void Unpack(LPCSTR lpszSrcAlias, LPCSTR lpszDestPath, LPCSTR lpszDestName);
  // One item's bytes written to the file at its position, in one write.
  void Unpack(LPCSTR lpszSrcAlias, CFile* lpDestFile);
  int GetStatus(LPCSTR lpszAlias, qelCVolStatus& rStatus);
  int Find(LPCSTR lpszAlias);
  // Finishes a written volume and lets it go; a closed builder does nothing.
  void Close();

  int IsOpen() const { return m_lpVolume != nullptr; }
  DWORD GetMode() const { return m_dwMode; }
  // The open volume (null when closed), for its directory.
  qelCVolume* GetVolume() const { return m_lpVolume; }

 private:
  int CheckOpen() const;

  qelCVolume* m_lpVolume;  // owned; null when closed
  DWORD m_dwMode;          // the mode given to Open; 0 when closed
};

// Copies one name, as the game sees it, to a disk file. Reports by result codes
// and log lines, never by exceptions.
class QEL_API qelCCopier {
 public:
  enum {
    res_OK = 0,
    res_ErrorRead = 1,
    res_ErrorSpace = 2,  // not produced
    res_ErrorWrite = 3,
    res_ErrorMemory = 4,
    res_EOF = 5,
  };
  static constexpr DWORD csDefBufSize = 64000;

  qelCCopier();
  ~qelCCopier();
  qelCCopier(const qelCCopier&) = delete;
  qelCCopier& operator=(const qelCCopier&) = delete;

  // Opens the input for reading and creates the output (and its folders).
  int Open(LPCSTR lpszInFile, LPCSTR lpszOutFile, DWORD dwBufSize = csDefBufSize);
  // One buffer's worth: res_OK while more may follow, res_EOF at the end.
  int Copy();
  // Closes both files and gives the output the input's time stamps.
  void Close();
  DWORD GetProgress() const { return m_dwPos; }

 private:
  void Release();

  CFile* m_lpInFile;   // the input as the game sees it
  CFile* m_lpOutFile;
  BYTE* m_lpBuffer;
  DWORD m_dwPos;
  DWORD m_dwBufSize;
  CFileStatus m_InStatus;  // taken when the input opened
  int m_fInStatus;
};

// Copies a name as the game sees it to a new disk file, with its time stamps. With
// bFailIfExists an existing target is left alone. 1 or 0; a copy that fails on the
// way leaves no target behind.
QEL_API int qelCopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, int bFailIfExists);

// The alias of the one item of a single packed file.
constexpr char qelPackedFileAlias[] = "$qel20PF$";

// Packs one file into a volume of one item. With bFailIfExists an existing
// destination is left alone; an existing destination is replaced only when the
// new volume is complete. 1 or 0.
QEL_API int qelPackFile(LPCSTR lpszSource, LPCSTR lpszDestination, int bFailIfExists);
// Writes the one item of a single packed file back to a disk file with its time and
// attributes. 1 or 0, with the same rules for the destination.
QEL_API int qelUnpackFile(LPCSTR lpszSource, LPCSTR lpszDestination, int bFailIfExists);
