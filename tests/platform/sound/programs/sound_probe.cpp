// Helper for the device tests: creates the sound device as the game does and
// reports the result. Exit code 0: created; 20: refused with DSERR_NODRIVER and
// no device handed out; 1: anything else.
#include <cstdio>

#include "platform/sound.h"

int main() {
  win::LPDIRECTSOUND ds = reinterpret_cast<win::LPDIRECTSOUND>(1);
  HRESULT hr = win::DirectSoundCreate(nullptr, &ds, nullptr);
  std::printf("result %08x\n", static_cast<unsigned>(hr));
  if (hr == win::DS_OK && ds) {
    ds->Release();
    return 0;
  }
  return hr == win::DSERR_NODRIVER && !ds ? 20 : 1;
}
