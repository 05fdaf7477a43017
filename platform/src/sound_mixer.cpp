/*
 * Turns the voices of all buffers into one stereo stream. Mix, run by the output's callback or on
 * a caller's request, sums each playing voice into float accumulators and clamps the total;
 * Advance moves the same positions without reading samples. Positions and steps are 32.32 fixed
 * point, so voices of different rates fit one mix rate. A loss stops the voices and raises the
 * generation; Reacquire then reopens the output, sets its rate and starts it, in that order.
 */
#include "sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::sound {
namespace {

// One frame of a buffer as two channel values in 16-bit scale.
inline void ReadFrame(const Samples& s, DWORD frame, float& left, float& right) {
  const std::uint8_t* p = s.bytes.data() + static_cast<std::size_t>(frame) * s.format.nBlockAlign;
  if (s.format.wBitsPerSample == 8) {
    // Unsigned 8-bit becomes signed 16-bit scale: 0 gives -32768, 128 gives 0, 255 gives 32512.
    left = static_cast<float>((static_cast<int>(p[0]) - 128) * 256);
    right =
        s.format.nChannels == 2 ? static_cast<float>((static_cast<int>(p[1]) - 128) * 256) : left;
  } else {
    std::int16_t v[2];
    std::memcpy(v, p, s.format.nChannels == 2 ? 4 : 2);
    left = v[0];
    right = s.format.nChannels == 2 ? v[1] : left;
  }
}

inline std::int16_t Clamped(float v) {
  long r = std::lrint(v);
  return static_cast<std::int16_t>(std::clamp(r, -32768L, 32767L));
}

}  // namespace

float GainOf(LONG attenuation) {
  if (attenuation <= win::DSBVOLUME_MIN) return 0.0f;
  if (attenuation >= 0) return 1.0f;
  // -2000 is -20 dB, a tenth of the amplitude: 10^(-2000 / 2000) = 0.1.
  return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
}

Mixer::Mixer(DWORD mixRate) : m_rate(mixRate) {}

Mixer::~Mixer() {
  // Closing the device waits for a running callback, which uses this object.
  CloseOutput();
}

void Mixer::SetRate(DWORD mixRate) {
  m_rate = mixRate;
  for (Voice* v : m_voices) v->step = StepFor(v->data->format.nSamplesPerSec);
}

std::uint64_t Mixer::StepFor(DWORD sampleRate) const {
  // 22050 into 44100 gives 2^31, half a source frame per mixed frame.
  return (static_cast<std::uint64_t>(sampleRate) << 32) / m_rate;
}

void Mixer::Add(Voice* voice) {
  voice->step = StepFor(voice->data->format.nSamplesPerSec);
  m_voices.push_back(voice);
}

void Mixer::Remove(Voice* voice) {
  // Both lists hold bare pointers, so the voice has to leave each before its buffer is freed.
  m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
  if (voice->started) m_started.erase(std::remove(m_started.begin(), m_started.end(), voice), m_started.end());
  voice->started = false;
}

void Mixer::Started(Voice* voice) {
  if (voice->started) return;
  voice->started = true;
  m_started.push_back(voice);
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
  std::lock_guard guard(lock);
  if (m_acc.size() < frames * 2) m_acc.resize(frames * 2);
  std::fill(m_acc.begin(), m_acc.begin() + static_cast<std::ptrdiff_t>(frames * 2), 0.0f);
  std::uint32_t generation = Generation();
  for (Voice* v : m_voices)
    if (v->playing && v->generation == generation) MixVoice(*v, m_acc.data(), frames);
  // Clamping waits for the full sum: 30000 + 30000 - 40000 is 20000, where clamping after the
  // second voice would give -7233.
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = Clamped(m_acc[i]);
}

void Mixer::Advance(std::size_t frames) {
  std::lock_guard guard(lock);
  std::uint32_t generation = Generation();
  for (std::size_t i = 0; i < m_started.size();) {
    Voice* v = m_started[i];
    if (v->playing && v->generation == generation) AdvanceVoice(*v, frames);
    if (v->playing) {
      ++i;
      continue;
    }
    // Ended or stopped (here, in a mix or by its buffer): off the list until played again.
    v->started = false;
    // The last voice fills the gap and i stays put so that it is looked at next; the list's order
    // does not matter.
    m_started[i] = m_started.back();
    m_started.pop_back();
  }
}

void Mixer::AdvanceVoice(Voice& v, std::size_t frames) {
  const std::uint64_t end = static_cast<std::uint64_t>(v.data->frames) << 32;
  if (end == 0) {
    v.playing = false;
    return;
  }
  // In pieces whose advance cannot overflow: a step is below 2^50 (a sample rate below
  // 2^18 a second, in the position's form).
  constexpr std::size_t kPiece = 1 << 12;
  while (frames > 0) {
    const std::size_t n = frames < kPiece ? frames : kPiece;
    frames -= n;
    const std::uint64_t advance = v.step * n;
    // The position is always before the end: the distance to it cannot overflow.
    const std::uint64_t left = end - v.position;
    if (advance < left) {
      v.position += advance;
      continue;
    }
    if (!v.looping) {
      v.playing = false;
      v.position = 0;
      return;
    }
    // Wraps: at frame 8 of 10 an advance of 5 has 2 left to the end, so the position becomes 3.
    // The remainder covers a buffer short enough to be passed several times.
    v.position = (advance - left) % end;
  }
}

void Mixer::MixVoice(Voice& v, float* acc, std::size_t frames) {
  const Samples& s = *v.data;
  const DWORD total = s.frames;
  const std::uint64_t end = static_cast<std::uint64_t>(total) << 32;
  if (total == 0) {
    v.playing = false;
    return;
  }
  // A silent voice still has to keep time and end when due.
  if (v.gainLeft == 0.0f && v.gainRight == 0.0f) {
    AdvanceVoice(v, frames);  // nothing to hear
    return;
  }
  for (std::size_t i = 0; i < frames; ++i) {
    DWORD frame = static_cast<DWORD>(v.position >> 32);
    // The neighbour to blend with: a loop's last frame blends into frame 0, a one-shot's into
    // itself, so the read stays inside the data.
    DWORD next = frame + 1 < total ? frame + 1 : (v.looping ? 0 : frame);
    float frac =
        static_cast<float>(static_cast<std::uint32_t>(v.position)) * (1.0f / 4294967296.0f);
    float l0, r0, l1, r1;
    ReadFrame(s, frame, l0, r0);
    ReadFrame(s, next, l1, r1);
    // Linear interpolation: 100 and 200 with frac 0.25 give 125.
    acc[2 * i] += (l0 + (l1 - l0) * frac) * v.gainLeft;
    acc[2 * i + 1] += (r0 + (r1 - r0) * frac) * v.gainRight;
    v.position += v.step;
    if (v.position >= end) {
      if (!v.looping) {
        v.playing = false;
        v.position = 0;
        return;
      }
      v.position %= end;
    }
  }
}

void Mixer::LoseAll() {
  std::lock_guard guard(lock);
  // One loss counts once, however many buffers notice it, until Reacquire clears the flag.
  if (m_lost) return;
  m_lost = true;
  ++m_generation;
  for (Voice* v : m_voices) v->playing = false;
}

void Mixer::CheckOutput() {
  if (m_output && m_output->Lost()) LoseAll();
}

bool Mixer::Reacquire() {
  {
    std::lock_guard guard(lock);
    if (!m_lost) return true;
  }
  DWORD rate = 0;
  // Done without the lock: Reopen closes the old device, which waits for a callback that may
  // itself be waiting for the lock in Mix.
  if (m_output && !m_output->Reopen(rate)) return false;
  {
    std::lock_guard guard(lock);
    m_lost = false;
    if (rate) SetRate(rate);
  }
  if (m_output) m_output->Start();
  return true;
}

void Mixer::SetOutput(std::unique_ptr<Output> output) { m_output = std::move(output); }

void Mixer::CloseOutput() {
  if (m_output) m_output->Close();
}

}  // namespace plat::sound
