// Starting wxWidgets inside the dialogs' module.
#pragma once
#include <cstddef>

namespace plat::wxdlg {
// Starts wxWidgets once for programs that have no wxApp of their own; false when it
// cannot start.
bool EnsureWx();
bool ShowMessageBox(const char* text, const char* caption, unsigned type, int* result);
bool ChooseFolder(const char* title, const char* initialFolder, char* chosen, std::size_t chosenSize);
}  // namespace plat::wxdlg
