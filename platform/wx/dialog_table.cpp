// The dialogs' module's face: one C function that returns the table of its dialogs.
#include "dialog_module.h"
#include "wx_start.h"

// Hands out the address of one constant table that pairs a version number and the table's own byte
// size with pointers to the dialog functions. The entries are positional, so each must stand where
// ZembraDialogTable declares it; the table is static, so the pointer stays good after the return.
extern "C" __attribute__((visibility("default"))) const ZembraDialogTable* zembra_dialog_table() {
  static const ZembraDialogTable table{
      plat::detail::kDialogTableVersion,
      sizeof(ZembraDialogTable),
      &plat::wxdlg::ShowMessageBox,
      &plat::wxdlg::ChooseFolder,
      &plat::wxdlg::ShowLauncherWindow,
      &plat::wxdlg::ShowAssertDialog,
      &plat::wxdlg::ShowSendMailDialog,
      &plat::wxdlg::ShowSaveReportDialog,
      &plat::wxdlg::ShowObjectTreeDialog,
      &plat::wxdlg::OpenWaitWindow,
      &plat::wxdlg::CloseWaitWindow,
      &plat::wxdlg::EnableControl,
      &plat::wxdlg::SetCheck,
      &plat::wxdlg::FindTopWindow,
      &plat::wxdlg::GetClipboardImage,
      &plat::wxdlg::SetClipboardImage,
      &plat::wxdlg::ShowOwnedMessageBox,
      &plat::wxdlg::OpenCheckDialog,
  };
  return &table;
}
