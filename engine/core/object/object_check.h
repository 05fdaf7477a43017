// Failed checks of the object model whose expression text is given apart from the
// test, so that the code can test soundly what the text states.
#pragma once
#include "korvel_Diag.h"

#if defined(QEL_DIAGNOSTIC)
#define qeliOBJECT_FAILED(text, desc) \
  qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('A'), (text), (desc), qelMsgAssertionFailed))
#define qeliOBJECT_FAILED_BASE(text, desc, base) \
  qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('A'), (text), (desc), (base)))
#else
#define qeliOBJECT_FAILED(text, desc) ((void)0)
#define qeliOBJECT_FAILED_BASE(text, desc, base) ((void)0)
#endif
