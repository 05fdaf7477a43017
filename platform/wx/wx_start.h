// Starting wxWidgets inside the dialogs' module.
#pragma once
#include <cstddef>

struct ZembraLauncherWindow;
struct ZembraAssertDialog;
struct ZembraSendMailDialog;
struct ZembraSaveReportDialog;
struct ZembraObjectTreeDialog;
class wxWindow;
class wxPoint;
class wxSize;
class wxStaticText;

namespace plat::wxdlg {
// Starts wxWidgets once for programs that have no wxApp of their own; false when it
// cannot start.
bool EnsureWx();
bool ShowMessageBox(const char* text, const char* caption, unsigned type, int* result);
bool ShowOwnedMessageBox(const char* text, const char* caption, unsigned type, unsigned long ownerX11,
                         int* result);
bool ChooseFolder(const char* title, const char* initialFolder, char* chosen, std::size_t chosenSize);
int ShowLauncherWindow(const ZembraLauncherWindow* window, int* position);
int ShowAssertDialog(const ZembraAssertDialog* dialog);
int ShowSendMailDialog(const ZembraSendMailDialog* dialog, void* parent);
int ShowSaveReportDialog(const ZembraSaveReportDialog* dialog, void* parent);
int ShowObjectTreeDialog(const ZembraObjectTreeDialog* dialog);
void* OpenWaitWindow(const char* text, void* parent);
void CloseWaitWindow(void* window);
void* OpenCheckDialog(const char* title);
int EnableControl(void* window, int id, int enable);
int SetCheck(void* window, int id, int check, int* previous);
int FindTopWindow(const char* className, const char* title);
bool GetClipboardImage(int* width, int* height, unsigned* pixels, std::size_t count);
bool SetClipboardImage(int width, int height, const unsigned* pixels);

// One of the module's own shown top-level windows, or null: a handle from outside is
// looked up before it is used.
wxWindow* OwnWindow(void* handle);
// Dialog units of `window` (its font's average character, as the dialogs were laid out
// in) to pixels.
wxPoint DialogPoint(wxWindow* window, int x, int y);
wxSize DialogSize(wxWindow* window, int width, int height);
// A static text laid out in dialog units grows to its text's extent where the font
// is larger than the layout's, so that no caption is cut; a long text in a wide box
// (200 units or more) wraps at its width instead and grows in height.
void FitCaption(wxStaticText* label);
}  // namespace plat::wxdlg
