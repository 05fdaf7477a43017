// The descriptions that label tables pass with their failed checks.
#include "korvel_Array.h"

QEL_API LPCSTR qelMsgHashLabelNotFound = "Label not found";
QEL_API LPCSTR qelMsgHashDuplicateLabel = "Cannot add duplicate labels to qelCHashArray";
