// Shared by the sound tests: buffers filled with given samples, and mixing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound.h"

namespace sound_test {

constexpr DWORD kMixRate = 22050;
constexpr DWORD kControls = win::DSBCAPS_CTRLVOLUME | win::DSBCAPS_CTRLPAN;

win::WAVEFORMATEX Pcm(WORD channels, WORD bits, DWORD rate);
// A secondary buffer holding exactly these bytes.
win::LPDIRECTSOUNDBUFFER MakeBuffer(win::LPDIRECTSOUND ds, const win::WAVEFORMATEX& format,
                                    const std::vector<std::uint8_t>& bytes,
                                    DWORD flags = kControls);
std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples);
// The next frames of the mix, interleaved left and right.
std::vector<std::int16_t> Mix(win::LPDIRECTSOUND ds, std::size_t frames);
std::vector<std::int16_t> Left(const std::vector<std::int16_t>& mixed);
DWORD Status(win::LPDIRECTSOUNDBUFFER buffer);

}  // namespace sound_test
