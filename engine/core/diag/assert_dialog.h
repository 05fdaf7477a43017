// Where the assertion box finds the assertion dialog.
#pragma once
#include "korvel_Base.h"

namespace qeli {

// The assertion dialog proper, with the same arguments and answers as qelAssertBox, or
// plat::kDialogUnavailable when it cannot be shown. It needs the registry, mail and file
// helpers of the storage layer, so the library installs it at load; until then (and
// after the unload) the assertion box is the message box.
using AssertDialog = int (*)(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                             LPCSTR modified, LPCSTR lastError);
// Installs the dialog; null puts the message box back.
void SetAssertDialog(AssertDialog lpfnDialog);

}  // namespace qeli

namespace qeli {

// The six texts of an assertion, each null or unreadable one replaced by its marker
// ("<Invalid LPCSTR lpszExpression>" ...): what both the dialog and the message box show.
struct AssertTexts {
  LPCSTR expression, description, application, source, modified, lastError;
};
AssertTexts ReadableAssertTexts(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                                LPCSTR modified, LPCSTR lastError);

}  // namespace qeli
