// The hidden key sequence asks for the object-tree dialog here.
#include "lifecycle_internal.h"

namespace qeli_life {

// The dialog is not part of the library yet: the request is logged so that it is seen.
void OpenObjectTreeDialog() { qelLOG('N', "object tree dialog requested"); }

}  // namespace qeli_life
