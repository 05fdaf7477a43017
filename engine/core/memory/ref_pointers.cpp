// Reference pointers: counted records of an address with a release callback,
// taken from their own page pool.
#include "memory_internal.h"

namespace qelmem {
DWORD g_nRfpCurrent = 0;
DWORD g_nRfpMax = 0;
}  // namespace qelmem

using namespace qelmem;

void qeliMemInit();

qelCRefPtr* qelRfpCreate(void* lpAddress, qelRELEASECALLBACK ReleaseCallback) {
  if (!g_fMemReady) qeliMemInit();
  auto* rpResult = g_lpsmartRefPtrs ? static_cast<qelCRefPtr*>(g_lpsmartRefPtrs->AllocBlock(sizeof(qelCRefPtr)))
                                    : nullptr;
  if (!qelMEM_CHECK(rpResult != 0, "Out of refpointers memory")) return nullptr;
  rpResult->m_lpAddress = lpAddress;
  rpResult->m_dwRefCount = 1;
  rpResult->m_ReleaseCallback = ReleaseCallback;
  rpResult->m_dwReserved = 1;
  if (++g_nRfpCurrent > g_nRfpMax) g_nRfpMax = g_nRfpCurrent;
  return rpResult;
}

void qeliRfpRelease(qelCRefPtr* rpPointer, DWORD dwParam) {
  // Only a live pool block is touched: anything else is reported and left alone.
  void* lpMemBlock = rpPointer;
  if (!qelMEM_CHECK(lpMemBlock != 0, qelMsgInvalidParameter)) return;
  if (!qelMEM_CHECK(g_lpsmartRefPtrs && g_lpsmartRefPtrs->IsMemBlock (lpMemBlock), qelMsgInvalidParameter))
    return;
  if (rpPointer->m_dwRefCount == 0 || --rpPointer->m_dwRefCount > 0) return;
  if (rpPointer->m_ReleaseCallback)
    rpPointer->m_ReleaseCallback(reinterpret_cast<qelHNDVALUE>(rpPointer->m_lpAddress), dwParam);
  g_lpsmartRefPtrs->FreeBlock(lpMemBlock);
  if (g_nRfpCurrent) --g_nRfpCurrent;
}
