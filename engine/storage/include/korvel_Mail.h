// Mail sending and the wait window.
//
// No mail service of the kinds asked about exists on this system: every kind reports
// missing, and sending gives qelMAIL_NotInstalled without trying.
#pragma once
#include "korvel_Base.h"
#include "platform/window.h"

// Mail service kinds.
constexpr int qelMAIL_CMC = 1;
constexpr int qelMAIL_SimpleMAPI = 2;
constexpr int qelMAIL_ExtendedMAPI = 3;
constexpr int qelMAIL_OLEMessaging = 4;

// Results of qelMail_SendMessage.
constexpr int qelMAIL_Sent = 0;
constexpr int qelMAIL_NoLibrary = 1;
constexpr int qelMAIL_NoLogon = 2;
constexpr int qelMAIL_BadRecipient = 3;
constexpr int qelMAIL_SendFailed = 4;
constexpr int qelMAIL_BadArgument = 5;
constexpr int qelMAIL_NotInstalled = 6;

// Flags of qelMail_SendMessage.
constexpr DWORD qelMAIL_AskProfile = 1;
constexpr DWORD qelMAIL_ShowDialog = 2;

// 1 when the mail service of that kind is installed; 0 for an unknown kind.
QEL_API int qelMail_Installed(int nKind);
// Sends one message to the recipient, the attachment (a file path) when given; a result
// above. Without Simple MAPI: qelMAIL_NotInstalled.
QEL_API int qelMail_SendMessage(LPCSTR lpszRecipient, LPCSTR lpszSubject, LPCSTR lpszText, LPCSTR lpszAttachment,
                                DWORD dwFlags);

// The library's wait window for mail.
constexpr UINT qelIDD_WAIT = 104;

// A small modeless "please wait" window, shown from construction to destruction. It has
// no message loop of its own: it is painted as it opens, and repaints only while the
// caller's thread pumps messages. No window (m_hWaitWnd null) without a display or for
// a dialog id the library does not have.
class QEL_API qelCWaitWnd {
 public:
  qelCWaitWnd(HINSTANCE hInstance, UINT nDialogId, HWND hParent);
  ~qelCWaitWnd();
  // Not copied: two owners of one handle would close the window twice.
  qelCWaitWnd(const qelCWaitWnd&) = delete;
  qelCWaitWnd& operator=(const qelCWaitWnd&) = delete;

  HWND m_hWaitWnd;
};
