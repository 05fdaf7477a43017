// The exported texts that call sites pass with failed checks, and the log limits.
// Diagnostic flavour only: only failed checks and the log limits use them.
#if defined(QEL_DIAGNOSTIC)
#include "korvel_Diag.h"

// Gives start values to two limits and a set of fixed texts, all exported as variables. The log
// writer compares its running counts with the limits at each error or warning line of an enabled
// kind, so a new value counts from the next such line. Once either limit is passed, both kinds
// fall silent.
QEL_API int qelMaxErrors = 25;
// Compared as an unsigned number after a strict "greater than": warning 400 is still written,
// number 401 becomes the closing notice, and -1 would in effect mean no limit.
QEL_API int qelMaxWarnings = 400;

// These point to string literals, so they must not be freed or written through.
QEL_API LPCSTR qelMsgAssertionFailed = "Assertion failed, false expression";
QEL_API LPCSTR qelMsgInvalidReadPointer = "Assertion failed, not a valid read pointer";
QEL_API LPCSTR qelMsgInvalidWritePointer = "Assertion failed, not a valid write pointer";
QEL_API LPCSTR qelMsgInvalidObjectPointer = "Assertion failed, not a valid pointer to qelCObject";
QEL_API LPCSTR qelMsgInvalidStringPointer = "Assertion failed, not a valid string pointer";
QEL_API LPCSTR qelMsgInvalidParameter = "Invalid parameter";
QEL_API LPCSTR qelMsgIllegalOperation = "Illegal or not supported operation";
QEL_API LPCSTR qelMsgNotImplemented = "Not implemented";
QEL_API LPCSTR qelMsgOutOfRange = "Out of range or overflow";
QEL_API LPCSTR qelMsgUnexpectedValue = "Unexpected value or data corrupted";
QEL_API LPCSTR qelMsgLockedData = "Locked or protected data";
QEL_API LPCSTR qelMsgInvalidHandle = "Invalid or not existing handle";
QEL_API LPCSTR qelMsgNotInitialized = "Not initialized";
QEL_API LPCSTR qelMsgDataGuardCorrupted = "Data guard corrupted";
QEL_API LPCSTR qelMsgImproperObjectKind = "Improper object kind";
QEL_API LPCSTR qelMsgEngineNotInitialized = "Quenvar Engine is not initialized";
QEL_API LPCSTR qelMsgNoApplicationName = "qelAPPLICATION (Name, SubName) must be defined";
QEL_API LPCSTR qelMsgInvalidString = "<INVALID STRING>";

#endif  // QEL_DIAGNOSTIC
