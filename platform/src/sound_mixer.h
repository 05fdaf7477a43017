// The mixer behind the sound stand-in: the sample data of buffers, their
// playing state, and the mixing of all of them into 16-bit stereo.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound.h"

namespace plat::sound {

class Buffer;

// Sample data, shared by a buffer and its duplicates.
struct Samples {
  win::WAVEFORMATEX format{};
  std::vector<std::uint8_t> bytes;
  DWORD frames = 0;  // whole frames in bytes
};

// The playing state of one buffer, read and advanced by the mixer.
struct Voice {
  std::shared_ptr<Samples> data;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  bool playing = false;
  bool looping = false;
  std::uint64_t position = 0;    // frame in the high 32 bits, fraction in the low
  std::uint64_t step = 0;        // advance per mixed frame, same form
  std::uint32_t generation = 0;  // lost when it differs from the mixer's
  bool started = false;          // in the mixer's list of voices that may be playing
};

// What plays the mixed sound: a device of the system, or nothing.
class Output {
 public:
  virtual ~Output() = default;
  virtual bool Lost() = 0;  // the device went away (false once closed on purpose)
  // A new device, paused until Start; its rate through mixRate.
  virtual bool Reopen(DWORD& mixRate) = 0;
  virtual void Start() = 0;
  virtual void Close() = 0;
};

// Gain of an attenuation in hundredths of a decibel (-10000 and below: 0).
float GainOf(LONG attenuation);

class Mixer {
 public:
  explicit Mixer(DWORD mixRate);
  ~Mixer();

  // Everything below marked "locked" expects this lock to be held.
  std::mutex lock;

  DWORD Rate() const { return m_rate; }                                   // locked
  void SetRate(DWORD mixRate);                                            // locked
  std::uint64_t StepFor(DWORD sampleRate) const;                          // locked
  void Add(Voice* voice);                                                 // locked
  void Remove(Voice* voice);                                              // locked
  void Started(Voice* voice);  // locked: the voice was set playing
  std::uint32_t Generation() const { return m_lost ? 0 : m_generation; }  // locked

  // Takes the lock itself: mixes frames of interleaved stereo into out.
  void Mix(std::int16_t* out, std::size_t frames);
  // Takes the lock itself: every playing buffer goes on by frames, and ends or wraps, as
  // Mix would take it, but nothing is mixed (for a mix that nobody hears).
  void Advance(std::size_t frames);

  // Takes the lock itself: every buffer is lost and stops.
  void LoseAll();
  // Notices a device that went away (call without the lock).
  void CheckOutput();
  // After a loss: a new device (or none needed); false while there is none.
  bool Reacquire();

  void SetOutput(std::unique_ptr<Output> output);
  // True when a device of the system plays the mix (it then mixes on its own, in real time).
  bool HasOutput() const { return m_output != nullptr; }
  void CloseOutput();

  // The device's shared state, locked.
  DWORD cooperativeLevel = 0;
  Buffer* primary = nullptr;

 private:
  void MixVoice(Voice& voice, float* acc, std::size_t frames);
  // Only the time passes: the voice's position as after frames mixed, its end or wrap.
  static void AdvanceVoice(Voice& voice, std::size_t frames);

  DWORD m_rate;
  std::uint32_t m_generation = 1;
  bool m_lost = false;
  std::vector<Voice*> m_voices;
  // The voices that may be playing, for Advance: most of the buffers never play at a time.
  std::vector<Voice*> m_started;
  std::vector<float> m_acc;
  std::unique_ptr<Output> m_output;  // set once, before any buffer exists
};

}  // namespace plat::sound
