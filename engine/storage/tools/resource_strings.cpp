// The library's own string table and its loader.
#include "korvel_Diag.h"
#include "korvel_Tools.h"

namespace {

// Pairs numeric ids with constant texts and finds a text by scanning the table from start to end.
// An id that is not in the table goes to qelCHECK and then yields an empty string.
struct StringEntry {
  UINT id;
  LPCSTR text;
};

// Tool tips of the assertion dialog and the texts of the bug-report dialogs.
constexpr StringEntry kStrings[] = {
    {109, "Abort program execution"},
    {110, "Ignore assertion and proceed with program execution."},
    {111, "Start system debugger at current program location"},
    {112, "Send bug repport to quenvar developers team"},
    {114, "Bug !"},
    {120, "Bug report sent successfuly."},
    {121, "Unable to load email support. Bug report cannot be send."},
    {122, "Unable to Initialize email support. Bug report cannot be send."},
    {123, "Invalid address. Correct it and try again."},
    {124, "Error sending email message. Bug report cannot be send."},
    {125, "Unknown error occured. Bug report cannot be send."},
    {126, "Simple MAPI service not installed on this machine. Unable to send bug report."},
    {127, "Save bug report to disk"},
};

}  // namespace

std::string qelRStr(UINT nId) {
  LPCSTR text = nullptr;
  // The scan runs on after a match, so a repeated id would give its last text; ids must stay
  // unique.
  for (const StringEntry& e : kStrings)
    if (e.id == nId) text = e.text;
  [[maybe_unused]] int bRes = text ? 1 : 0;
  qelCHECK(bRes==1, "no string with this id in the library's string table");
  // A std::string must not be built from a null pointer, hence the empty text.
  return text ? text : "";
}
