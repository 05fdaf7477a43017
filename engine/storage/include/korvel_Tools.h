// Checksums, registry helpers, file and folder helpers, the removable-programs
// list, resource strings and the universal palette.
// Results are 1 for success and 0 for failure unless said otherwise; no helper throws.
#pragma once
#include <string>

#include "korvel_Base.h"
#include "platform/palette.h"
#include "platform/registry.h"

// ---- Checksums (over a byte pointer and a 32-bit length) ----

// High byte starts as the length's low byte, low byte as 0xFF; per byte b:
// low = low - b, high = high ^ b. A null pointer counts as no bytes.
QEL_API WORD qelCtrlSum16(const void* lpData, DWORD dwLength);
// CRC-16/X-25 with its two bytes swapped; 0 for no bytes or a null pointer.
QEL_API WORD qelCRC16(const void* lpData, DWORD dwLength);
// The standard CRC-32, continuing from dwCrc: start with 0 and pass each result on
// to checksum data in pieces. A null pointer gives 0.
QEL_API DWORD qelCRC32(DWORD dwCrc, const void* lpData, DWORD dwLength);

// ---- Registry helpers ----
// Keys are registry handles; a predefined root (win::HKEY_CURRENT_USER ...) may be a parent.

// Creates or opens the sub key for reading and writing; null on failure. The parent is
// closed after the attempt, whatever its outcome, so calls can be chained from a root.
QEL_API HKEY qelRegOpenCreate(HKEY hParent, LPCSTR lpszSubKey);
// Opens the sub key for reading (and writing when fWrite is non-zero); null on failure.
// The parent is closed after the attempt, as above.
QEL_API HKEY qelRegOpen(HKEY hParent, LPCSTR lpszSubKey, int fWrite);
QEL_API int qelRegClose(HKEY hKey);

// Reads a value of the given type. With neither buffer nor size: 1 when the value exists
// (of any type). With a size only: *lpdwSize gets the byte count the buffer must hold.
// With both: *lpdwSize is the buffer's capacity on entry and the byte count on return;
// a value that does not fit gives 0 and leaves the buffer untouched. A buffer without
// a size is refused (0): its capacity would be unknown. Text (REG_SZ) is always handed
// back terminated, its terminator counted in the byte count.
QEL_API int qeliRegGetData(HKEY hKey, LPCSTR lpszName, void* lpBuffer, DWORD* lpdwSize, DWORD dwType);
// Writes a value; the name must be a non-empty text, the size above 0.
QEL_API int qeliRegSetData(HKEY hKey, LPCSTR lpszName, const void* lpData, DWORD dwSize, DWORD dwType);

QEL_API int qelRegGetString(HKEY hKey, LPCSTR lpszName, LPSTR lpszBuffer, DWORD* lpdwSize);
QEL_API int qelRegGetBinary(HKEY hKey, LPCSTR lpszName, void* lpBuffer, DWORD* lpdwSize);
// Reads a REG_DWORD of exactly 4 bytes; *lpdwValue is changed only on success.
// A null pointer asks whether the value exists.
QEL_API int qelRegGetInt(HKEY hKey, LPCSTR lpszName, DWORD* lpdwValue);

// Writes the text with its terminator. An empty text is refused.
QEL_API int qelRegSetString(HKEY hKey, LPCSTR lpszName, LPCSTR lpszText);
QEL_API int qelRegSetBinary(HKEY hKey, LPCSTR lpszName, const void* lpData, DWORD dwSize);
QEL_API int qelRegSetInt(HKEY hKey, LPCSTR lpszName, DWORD dwValue);

QEL_API int qelRegDeleteVar(HKEY hKey, LPCSTR lpszName);
// Deletes a sub key that has no sub keys of its own.
QEL_API int qelRegDeleteKey(HKEY hKey, LPCSTR lpszSubKey);

// ---- Files and folders ----
// Names may be written in Windows form (backslashes); a name not found as written is
// looked up without regard to case.

// 1 when an entry (file or folder) answers to the path; one trailing separator is
// dropped; '*' and '?' in the last part match as in a folder search.
QEL_API int qelFileExist(LPCSTR lpszPath);

// Special folders, written into a buffer of MAX_PATH characters:
//  1 temporary files (the engine's private temporary folder, with a trailing '/')
//  2 common files "/usr/share", 3 program files "/opt"
//  5 desktop, 8 documents, 14 templates: the XDG user folders
//  9 start menu programs and 12 start menu: the folder of the user's menu entries
// 13 start-up: the XDG autostart folder, 15 application data: XDG_DATA_HOME,
// 17 fonts: the user's font folder.
// 0 for the kinds that have no folder here (4 recycle bin, 6 network, 7 favourites,
// 10 recent documents, 11 send to, 16 printers), any other kind, or a path too long.
QEL_API int qelGetSystemFolder(int nKind, LPSTR lpszBuffer);

// Makes the text end with a folder separator, within a buffer of dwSize bytes. A text
// that already ends with '\' or '/' is left as it is. Otherwise the separator is '\'
// for a Windows-form name (one that holds a backslash or starts with a drive letter
// and colon) and '/' for every other name. 0 for a missing buffer, size 0, an empty
// text, a text not terminated within the size, or no room for the separator.
QEL_API int qelDirBackSlash(LPSTR lpszText, DWORD dwSize);
// The same on a growable string; 0 for an empty string.
QEL_API int qelDirBackSlash(std::string& strText);

// The folder chooser with the title, opening at the initial folder; the chosen folder,
// or "" when cancelled or when no display is there to show it.
QEL_API std::string qelGetDirectory(LPCSTR lpszTitle, LPCSTR lpszInitialFolder);

// Bytes free to this user where the folder lies, clamped to 0xFFFFFFFF; 0 for a
// missing path, a path that is not a folder, or any failure.
QEL_API DWORD qelDiskFree(LPCSTR lpszPath);
// 1 when qelDiskFree (path) is at least dwBytes.
QEL_API int qelQuota(LPCSTR lpszPath, DWORD dwBytes);

// Called for each folder created, with its full path; the result is ignored.
using qelMKDIRCALLBACK = int (*)(LPCSTR lpszFolder, LPARAM lParam);

// Creates every missing folder of the path (parts split at '\' or '/', at most 255
// characters). With a base (even empty) the current folder is saved, the process
// changes into the base when it is not empty, and the saved folder is restored at the
// end; without one the process stays in the path's last folder. A path starting with
// a separator starts at the root. A drive letter takes the ZEMBRA_DRIVES folder (or fails, logged).
QEL_API int qelMultipleMkdir(LPCSTR lpszPath, LPCSTR lpszBase, qelMKDIRCALLBACK Callback, LPARAM lParam);
// Creates the folders that the file path's folder part needs; the current folder is
// left as it was.
QEL_API int qelCreateDestinationFolder(LPCSTR lpszFilePath, qelMKDIRCALLBACK Callback, LPARAM lParam);

// Writes a desktop entry that starts the target with the arguments in the working
// folder. A link file name ending in ".lnk" gets ".desktop" in its place; other
// names are kept. The arguments are split at blanks outside double quotes.
QEL_API int qelCreateLink(LPCSTR lpszLinkFile, LPCSTR lpszTarget, LPCSTR lpszArguments,
                          LPCSTR lpszWorkingFolder);

// ---- The removable-programs list ----
// Sub keys of HKEY_LOCAL_MACHINE "Software\Microsoft\Windows\CurrentVersion\Uninstall"
// in the registry store. A list that was never written holds nothing.

QEL_API int qelIsAddRemProg(LPCSTR lpszName);
QEL_API int qelAddAddRemProg(LPCSTR lpszName, LPCSTR lpszDisplayName, LPCSTR lpszUninstall);
// 1 when the entry was deleted or was not listed.
QEL_API int qelRemoveAddRemProg(LPCSTR lpszName);

// This program does not restart the machine: it reports "Unable to restart Windows"
// in an error box and gives 0. The wait window id is accepted and not used.
QEL_API int qelRestartWindows(HWND hWnd, UINT nWaitDialogId);

// 1 when a shown top-level window has this class name and title: a window of the
// program's own (or, found earlier, of another program), or one of its dialogs (their
// class name is the toolkit's, such as "wxDialog").
QEL_API int qelFindApplication(LPCSTR lpszClass, LPCSTR lpszTitle);

// ---- Dialog controls ----
// Over the library's dialogs (a handle a dialog handed out, such as qelCWaitWnd's).

// Enables or disables the control; 0 when there is no such dialog or control, which is
// a failed check.
QEL_API int qelEnableDlgControl(HWND hWnd, int nId, int fEnable);
// Checks the check box when fCheck is non-zero, else clears it; 1 when its state before
// (0 or 1) differs from fCheck as given; 0 when there is no such dialog or check box.
QEL_API int qelSetCheckButton(HWND hWnd, int nId, int fCheck);

// ---- Resources ----

// The library's own string with that id; an unknown id is a failed check and gives "".
QEL_API std::string qelRStr(UINT nId);

// Creates the fixed 256-colour palette in the palette object (which must hold none yet).
QEL_API int qelCreateUniversalPalette(plat::Palette* lpPalette);
