/*
 * Keeps a wait window open for as long as the object lives.
 */
#include "korvel_Mail.h"
#include "platform/dialog_controls.h"

// Any id but qelIDD_WAIT opens nothing, and the destructor then passes null.
qelCWaitWnd::qelCWaitWnd(HINSTANCE hInstance, UINT nDialogId, HWND hParent)
    : m_hWaitWnd(nDialogId == qelIDD_WAIT ? plat::OpenWaitWindow("Sending message, please wait...", hParent)
                                          : nullptr) {}

qelCWaitWnd::~qelCWaitWnd() { plat::CloseWaitWindow(m_hWaitWnd); }
