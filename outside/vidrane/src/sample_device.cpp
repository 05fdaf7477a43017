/*
 * Holds the device that samples share: the one given to set_device, or the default, opened on
 * first request and not retried after a failure.
 */
#include <cstdio>

#include "platform/sound.h"
#include "sample_device.h"
#include "vidrane/sample.h"

namespace {

win::IDirectSound* g_device = nullptr;  // one reference held
bool g_tried = false;                   // the default device was asked for already

}  // namespace

void Sample::set_device(win::IDirectSound* device) {
  // The new reference is taken before the old is dropped, so setting the same device again cannot
  // destroy it.
  if (device) device->AddRef();
  if (g_device) g_device->Release();
  g_device = device;
  g_tried = device != nullptr;
}

namespace vidrane::detail {

win::IDirectSound* sound_device() {
  if (g_device || g_tried) return g_device;
  g_tried = true;
  if (win::FAILED(win::DirectSoundCreate(nullptr, &g_device, nullptr))) {
    g_device = nullptr;
    std::fprintf(stderr, "vidrane: no sound device; samples play silently\n");
    std::fflush(stderr);
  }
  return g_device;
}

}  // namespace vidrane::detail
