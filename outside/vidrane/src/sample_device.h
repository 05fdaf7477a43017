// The one sound device that samples play on.
#pragma once

namespace win {
class IDirectSound;
}

namespace vidrane::detail {

// The device set with Sample::set_device, else the system's default device, opened at
// the first call. Null when there is none (said once on standard error).
win::IDirectSound* sound_device();

}  // namespace vidrane::detail
