// A sound effect: a WAV file held in memory and played as any number of independent
// instances over the sound device (the DirectSound-shaped stand-in of platform/).
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win {
class IDirectSound;
class IDirectSoundBuffer;
}  // namespace win

class VIDRANE_API Sample {
 public:
  static constexpr int max_volume = 0xFFFF;
  static constexpr int max_instances = 32;  // of one sample at once; the oldest makes room
  static constexpr int flag_loop = 1;       // play's flags: loop until stopped

  Sample();
  ~Sample();  // stops and frees every instance
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;

  // Loads the named WAV file (".wav" is added to a name without an extension) through the
  // library's file reader. 1 on success; 0 with error() set, the sample then being empty.
  int load(const char* name);
  int load_bytes(const char* name, const void* data, std::size_t size);
  const char* error() const { return m_error.c_str(); }
  const char* name() const { return m_name.c_str(); }
  bool loaded() const { return m_rate != 0; }
  int channels() const { return m_channels; }
  int bits() const { return m_bits; }
  int rate() const { return m_rate; }
  std::size_t frames() const;

  // Starts an instance and returns its handle (never 0), or 0 when nothing plays: the
  // sample is empty or there is no sound device. pan: negative left, positive right, in
  // hundredths of a decibel that the other side loses (-10000 to 10000); volume 0 (silent)
  // to max_volume (full); rate: frames a second, -1 for the file's own; flags: flag_loop.
  std::uint32_t play(int pan, int volume, int rate = -1, int flags = 0);
  // Non-zero while the instance plays; 0 once it has ended and for unknown handles.
  int playing(std::uint32_t handle);
  void change_volume(std::uint32_t handle, int volume);
  void change_panning(std::uint32_t handle, int pan);
  // Stops one instance; handle 0 stops them all.
  void stop(std::uint32_t handle);

  // The device that samples play on. Null forgets it; the next play then opens the
  // system's default device once, and without one every sample stays silent (said once
  // on standard error). A sample moves to a new device at its next play.
  static void set_device(win::IDirectSound* device);
  // The attenuation in hundredths of a decibel for a volume of 0 to max_volume.
  static int attenuation(int volume);

 private:
  struct Instance {
    std::uint32_t handle;
    win::IDirectSoundBuffer* buffer;
  };
  void free_buffers();
  bool prepare(win::IDirectSound* device);
  win::IDirectSoundBuffer* new_buffer(int rate);
  void fill(win::IDirectSoundBuffer* buffer);
  Instance* find(std::uint32_t handle);
  void sweep();

  std::string m_name;
  std::string m_error;
  std::vector<std::uint8_t> m_data;  // sample frames as the file holds them
  int m_channels = 0;
  int m_bits = 0;
  int m_rate = 0;
  win::IDirectSound* m_device = nullptr;         // the device of the buffers below (one reference)
  win::IDirectSoundBuffer* m_master = nullptr;   // holds the data; instances duplicate it
  std::vector<Instance> m_instances;             // oldest first
};
