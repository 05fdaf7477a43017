// Start of the memory module at library load and its end at unload.
#include <new>

#include "memory_internal.h"

namespace qelmem {

namespace {
constinit qelCSmartMem g_SmartMemPool = {};
constinit qelCSmartMem g_RefPtrPool = {};
}  // namespace

qelCSmartMem* g_lpSmartMem = nullptr;
qelCSmartMem* g_lpsmartRefPtrs = nullptr;

// Writes the memory report; true when no entry was left.
bool WriteMemoryReport();

}  // namespace qelmem

using namespace qelmem;

void qeliMemInit() {
  if (g_fMemReady) return;
  g_fMemReady = true;
#if defined(QEL_DIAGNOSTIC)
  new (&g_FirstEntry) qelCMemEntry{};
  g_FirstEntry.m_lpNext = g_FirstEntry.m_lpPrevious = &g_FirstEntry;
#endif
  g_nEntries = 0;
  g_lpSmartMem = &g_SmartMemPool;
  // Blocks sit 4 bytes below the aligned slot ends, so that the data after a
  // block's 4-byte entry reference is 8-aligned.
  g_lpSmartMem->Construct(0, 256, 8, 0x800000, 4);
  CreateArenas();
  InitHandles();
  g_lpsmartRefPtrs = &g_RefPtrPool;
  g_lpsmartRefPtrs->Construct(0, 32, 32, 0x1000000);
}

void qeliMemFini() {
  if (!g_fMemReady) return;
  bool clean = WriteMemoryReport();
  // Blocks left over may still be in use by code that runs after this: then
  // nothing is released (the release flavour knows them by their count).
  if (!clean) return;
  g_lpsmartRefPtrs->Destroy();
  g_lpsmartRefPtrs = nullptr;
  FiniHandles();
  DeleteArenas();
  g_lpSmartMem->Destroy();
  g_lpSmartMem = nullptr;
  ReleaseHeapEntryTable();
  ReleaseBlockRegistry();
  g_fMemReady = false;
}
