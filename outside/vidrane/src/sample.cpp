/*
 * Keeps one WAV sound in memory and plays it as overlapping instances through DirectSound. Loading
 * just parses and copies the sound; device buffers are made at the first play, when prepare builds
 * a master buffer that instances at the sound's own rate duplicate. play returns a handle, and the
 * control methods look the instance up by it and do nothing when it is gone. Finished instances
 * stay in m_instances until the next play sweeps them out.
 */
#include "vidrane/sample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bytes.h"
#include "platform/sound.h"
#include "sample_device.h"
#include "vidrane/files.h"
#include "vidrane/wav.h"

namespace {

std::uint32_t g_next_handle = 0;  // handles are unique across every sample

// Zero is skipped when the counter wraps, so 0xffffffff is followed by 1. A handle of 0 means a
// failed play, and stop takes it to mean every instance.
std::uint32_t new_handle() {
  if (++g_next_handle == 0) ++g_next_handle;
  return g_next_handle;
}

LONG pan_of(int pan) { return std::clamp<LONG>(pan, win::DSBPAN_LEFT, win::DSBPAN_RIGHT); }

}  // namespace

Sample::Sample() = default;

Sample::~Sample() { free_buffers(); }

// Counts whole frames: 16-bit stereo has 2 * 16 / 8 = 4 bytes a frame, and leftover bytes are
// dropped by the division. Before a load the frame size is 0, which must not be divided by.
std::size_t Sample::frames() const {
  const std::size_t frame = static_cast<std::size_t>(m_channels * m_bits / 8);
  return frame ? m_data.size() / frame : 0;
}

int Sample::load(const char* name) {
  const std::string file = vidrane::with_extension(name, ".wav");
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!vidrane::read_file(file.c_str(), bytes, reason)) {
    // This call stops and drops the old sound and stores the name. Its own message is then
    // replaced by the reason the file could not be read.
    load_bytes(name, nullptr, 0);
    m_error = "sample \"" + m_name + "\": " + reason;
    return 0;
  }
  return load_bytes(name, bytes.data(), bytes.size());
}

// The old buffers go first, so handles from before the load stop matching anything. After a
// failure the sample is empty and keeps its name and the message.
int Sample::load_bytes(const char* name, const void* data, std::size_t size) {
  free_buffers();
  m_name = name ? name : "";
  m_error.clear();
  m_data.clear();
  m_channels = m_bits = m_rate = 0;
  vidrane::WavSound sound;
  std::string reason;
  if (!vidrane::parse_wav(static_cast<const std::uint8_t*>(data), size, sound, reason)) {
    m_error = "sample \"" + m_name + "\": " + reason;
    return 0;
  }
  // The sound is copied because fill needs it again whenever a buffer is created or restored.
  m_data.assign(sound.data, sound.data + sound.size);
  m_channels = sound.channels;
  m_bits = sound.bits;
  m_rate = sound.rate;
  return 1;
}

// Turns a linear volume into DirectSound's hundredths of a decibel. Half of max_volume gives 2000
// * log10(0.5), about -602, or 6 dB down. Zero is handled first because it has no logarithm.
int Sample::attenuation(int volume) {
  if (volume <= 0) return win::DSBVOLUME_MIN;
  if (volume >= max_volume) return win::DSBVOLUME_MAX;
  const double db100 = 2000.0 * std::log10(static_cast<double>(volume) / max_volume);
  return std::max(win::DSBVOLUME_MIN, static_cast<LONG>(std::lround(db100)));
}

// Buffers are released before the device they were made from. The pointers are nulled so that
// prepare starts afresh and a second call does nothing.
void Sample::free_buffers() {
  for (Instance& i : m_instances) {
    i.buffer->Stop();
    i.buffer->Release();
  }
  m_instances.clear();
  if (m_master) m_master->Release();
  m_master = nullptr;
  if (m_device) m_device->Release();
  m_device = nullptr;
}

// A stopped buffer holding the sample's frames at the given rate.
win::IDirectSoundBuffer* Sample::new_buffer(int rate) {
  win::WAVEFORMATEX format{};
  format.wFormatTag = win::WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(m_channels);
  format.wBitsPerSample = static_cast<WORD>(m_bits);
  format.nBlockAlign = static_cast<WORD>(m_channels * m_bits / 8);
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  // A device buffer holds at least a few bytes: a shorter sound is padded with silence.
  const DWORD bytes = static_cast<DWORD>(std::max<std::size_t>(m_data.size(), win::DSBSIZE_MIN));
  win::DSBUFFERDESC desc{sizeof(win::DSBUFFERDESC), win::DSBCAPS_CTRLVOLUME | win::DSBCAPS_CTRLPAN, bytes, 0,
                         &format};
  win::IDirectSoundBuffer* buffer = nullptr;
  if (win::FAILED(m_device->CreateSoundBuffer(&desc, &buffer, nullptr))) return nullptr;
  fill(buffer);
  return buffer;
}

void Sample::fill(win::IDirectSoundBuffer* buffer) {
  void* region = nullptr;
  DWORD length = 0;
  if (win::SUCCEEDED(buffer->Lock(0, 0, &region, &length, nullptr, nullptr, win::DSBLOCK_ENTIREBUFFER))) {
    // The copy is bounded by both sizes, since the buffer can be longer than a very short sound.
    if (!m_data.empty()) std::memcpy(region, m_data.data(), std::min<std::size_t>(length, m_data.size()));
    buffer->Unlock(region, length, nullptr, 0);
  }
}

// Makes sure m_master exists on this device and holds the sound. A change of device cuts off all
// running instances, because their buffers belong to the old one.
bool Sample::prepare(win::IDirectSound* device) {
  if (device != m_device) {
    free_buffers();
    m_device = device;
    m_device->AddRef();
  }
  if (m_master) {
    DWORD status = 0;
    m_master->GetStatus(&status);
    if (!(status & win::DSBSTATUS_BUFFERLOST)) return true;
    // The device lost its output: restoring reopens it, and the data is written again.
    if (win::FAILED(m_master->Restore())) return false;
    fill(m_master);
    return true;
  }
  m_master = new_buffer(m_rate);
  return m_master != nullptr;
}

// Releases and removes instances that no longer play; one whose status cannot be read counts as
// finished. Pointers from find must not be kept across this call.
void Sample::sweep() {
  std::erase_if(m_instances, [](Instance& i) {
    DWORD status = 0;
    if (win::SUCCEEDED(i.buffer->GetStatus(&status)) && (status & win::DSBSTATUS_PLAYING)) return false;
    i.buffer->Release();
    return true;
  });
}

Sample::Instance* Sample::find(std::uint32_t handle) {
  for (Instance& i : m_instances)
    if (i.handle == handle) return &i;
  return nullptr;
}

std::uint32_t Sample::play(int pan, int volume, int rate, int flags) {
  if (!loaded()) return 0;
  win::IDirectSound* device = vidrane::detail::sound_device();
  if (!device || !prepare(device)) return 0;
  // Sweeping first means that finished instances do not count towards max_instances. If the list
  // is still full, the front one, which is the oldest, is cut off to make room.
  sweep();
  if (static_cast<int>(m_instances.size()) >= max_instances) {
    m_instances.front().buffer->Stop();
    m_instances.front().buffer->Release();
    m_instances.erase(m_instances.begin());
  }
  win::IDirectSoundBuffer* buffer = nullptr;
  // A duplicate plays at the master's rate, so a different rate needs a buffer of its own with
  // that rate in its format.
  if (rate == -1 || rate == m_rate) {
    if (win::FAILED(device->DuplicateSoundBuffer(m_master, &buffer))) return 0;
  } else {
    buffer = new_buffer(std::clamp(rate, vidrane::wav_min_rate, vidrane::wav_max_rate));
    if (!buffer) return 0;
  }
  // Volume and panning are set before Play, so the sound does not start at the wrong level.
  buffer->SetVolume(attenuation(volume));
  buffer->SetPan(pan_of(pan));
  if (win::FAILED(buffer->Play(0, 0, (flags & flag_loop) ? win::DSBPLAY_LOOPING : 0))) {
    // This buffer is not in m_instances yet, so nothing else would release it.
    buffer->Release();
    return 0;
  }
  const std::uint32_t handle = new_handle();
  m_instances.push_back(Instance{handle, buffer});
  return handle;
}

int Sample::playing(std::uint32_t handle) {
  Instance* i = handle ? find(handle) : nullptr;
  if (!i) return 0;
  DWORD status = 0;
  return win::SUCCEEDED(i->buffer->GetStatus(&status)) && (status & win::DSBSTATUS_PLAYING) ? 1 : 0;
}

void Sample::change_volume(std::uint32_t handle, int volume) {
  if (Instance* i = handle ? find(handle) : nullptr) i->buffer->SetVolume(attenuation(volume));
}

void Sample::change_panning(std::uint32_t handle, int pan) {
  if (Instance* i = handle ? find(handle) : nullptr) i->buffer->SetPan(pan_of(pan));
}

// Stopped buffers stay in the list, and their handles remain valid but silent, until the next play
// or free_buffers.
void Sample::stop(std::uint32_t handle) {
  for (Instance& i : m_instances)
    if (handle == 0 || i.handle == handle) i.buffer->Stop();
}
