// Drives the diagnostic log in one of several ways, chosen by the first argument,
// so that tests can read what a whole run leaves in the log and on stderr.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "korvel_Exception.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (!std::strcmp(mode, "check")) {
    int answer = 7;
    qelCHECK(answer == 8, "the answer is not eight");
    qelCHECK(answer == 9, nullptr);
    qelLOG('T', "still running after the checks");
  } else if (!std::strcmp(mode, "limit")) {
    qeliDiagSetOutput("MNISXTAEW", 1);
    for (int i = 1; i <= 27; ++i) qelLOG('E', "error %d", i);
    qelLOG('W', "a warning after the limit");
    qelLOG('T', "a milestone after the limit");
    qelLOG('w', "a quiet warning after the limit");
  } else if (!std::strcmp(mode, "layouts")) {
    for (int layout : {0, 1, 2, 3, 4, 7}) {
      qeliDiagSetOutput("MNISXTAEW", layout);
      qelLOG('N', "layout %d", layout);
    }
    qeliDiagSetOutput("MNISXTEW", 0);  // A disabled
    qelLOG('A', "an assert line with A disabled");
    qelLOG('w', "a quiet line");
    qelCDiag::Create(qelSID(__FILE__, 0, QEL_FILE_DATE, 'N')).WriteToLog("raw text|");
  } else if (!std::strcmp(mode, "badarg")) {
    // An argument that cannot be read: the line says so and the program goes on.
    const char* unreadable = reinterpret_cast<const char*>(std::uintptr_t{0x10});
    qelLOG('N', "the name is %s", unreadable);
    try {
      qelThrowException(qelEXC_FILE, "cannot open %s", unreadable);
    } catch (qelCException* e) {
      char text[256] = "";
      e->GetErrorMessage(text, sizeof text);
      qelLOG('N', "caught: %s", text);
      e->Ignore();
    }
    qelLOG('T', "still running after the unreadable arguments");
  } else if (!std::strcmp(mode, "clean")) {
    qelLOG('N', "nothing wrong here");
  }
  return 0;
}
