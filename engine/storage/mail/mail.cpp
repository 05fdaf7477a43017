// Mail: the services a program may ask for are looked for and none is here, so a bug
// report goes to disk instead (the dialog says so).
#include "korvel_Mail.h"

int qelMail_Installed(int nKind) {
  // CMC, Simple MAPI, Extended MAPI and OLE Messaging are Windows services.
  (void)nKind;
  return 0;
}

int qelMail_SendMessage(LPCSTR lpszRecipient, LPCSTR lpszSubject, LPCSTR lpszText, LPCSTR lpszAttachment,
                        DWORD dwFlags) {
  if (!qelMail_Installed(qelMAIL_SimpleMAPI)) return qelMAIL_NotInstalled;
  return qelMAIL_NoLibrary;
}
