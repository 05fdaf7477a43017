// The hidden key sequence asks for the object-tree dialog here.
#include "korvel_ObjectTree.h"
#include "lifecycle_internal.h"

namespace qeli_life {

void OpenObjectTreeDialog() { qelDlgObjectTree(); }

}  // namespace qeli_life
