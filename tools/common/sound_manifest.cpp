/*
 * Reads a sound manifest into SoundSpec entries and computes WAV bytes from them, with no recorded
 * samples. ParseSoundManifest checks the lines and derives the output file names; SynthesizeSound
 * makes the samples of one variant, and WavBytes puts a header before them. The synthesis relies
 * on the ranges that the parser enforces, such as a note length that never rounds to zero samples.
 * Its random numbers are seeded from the name and the variant, so equal input gives equal output.
 */
#include "sound_manifest.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ztools {

namespace {

constexpr double kSoundPi = 3.14159265358979323846;
// A shape added here also needs a branch in SynthesizeSound, or it stays silent.
const char* const kShapes[] = {"tone", "chirp", "square", "noise", "thump", "melody"};

// 32-bit FNV-1a over the lower-cased name, so letter case does not change a sound.
std::uint32_t NameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (char c : ToLower(name)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Low byte first, as WAV files store numbers: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

// Stops at the first fault; out then holds the sounds of the lines before it.
bool ParseSoundManifest(const std::string& text, const std::string& file, std::vector<SoundSpec>& out,
                        std::string& error) {
  out.clear();
  std::vector<SourceLine> lines;
  std::string why;
  if (!SplitSource(text, lines, why)) {
    error = file + ":" + why;
    return false;
  }
  std::set<std::string> files;
  for (const SourceLine& l : lines) {
    auto fail = [&](const std::string& message) {
      error = AtLine(file, l.number, message);
      return false;
    };
    if (l.words.size() < 3) return fail("expected: name shape milliseconds [option=value ...]");
    SoundSpec s;
    s.line = l.number;
    s.name = l.words[0];
    // Every later check and the files' names need a name.
    if (s.name.empty()) return fail("the name is empty: a sound needs a name");
    s.shape = l.words[1];
    if (std::find(std::begin(kShapes), std::end(kShapes), s.shape) == std::end(kShapes))
      return fail("unknown shape '" + s.shape + "' (tone chirp square noise thump melody)");
    long long ms;
    if (!ParseInt(l.words[2], ms) || ms < 10 || ms > 20000)
      return fail("the length must be 10 to 20000 milliseconds, not '" + l.words[2] + "'");
    s.milliseconds = static_cast<int>(ms);
    Options o;
    if (!o.Parse(l.words, 3, why)) return fail(why);
    const bool plainFile = s.name.find('.') != std::string::npos;
    // 'Step0' has variants but 'Step0.wav' does not, since a dot makes the name a plain file.
    const bool variantName = !plainFile && s.name.back() == '0';
    long long variants, noteMs;
    // The default 0 for f and f2 lies outside the accepted range, so SynthesizeSound can tell that
    // none was given.
    if (!o.Double("f", 0, 20, 8000, s.frequency, why) || !o.Double("f2", 0, 20, 8000, s.frequency2, why) ||
        !o.Double("gain", 0.6, 0.01, 1.0, s.gain, why) || !o.Int("variants", 1, 1, 10, variants, why) ||
        !o.Int("note", 250, 20, 4000, noteMs, why))
      return fail(why);
    for (const std::string& key : o.Unused()) return fail("unknown option '" + key + "'");
    s.variants = static_cast<int>(variants);
    s.noteMs = static_cast<int>(noteMs);
    if (variantName && !o.Has("variants"))
      return fail("'" + s.name + "' ends in 0, so the game loads its variants: give variants=1 to 10");
    if (!variantName && o.Has("variants")) return fail("only a name ending in 0 has variants");
    // The sound service takes at most 24 characters; the hero's sample lists copy
    // names into 30-byte buffers.
    if (!plainFile && s.name.size() > 24) return fail("'" + s.name + "' is longer than 24 characters");
    if (plainFile && s.name.size() > 29) return fail("'" + s.name + "' is longer than 29 characters");
    for (char c : s.name)
      if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x21)
        return fail("the name '" + s.name + "' may not hold '/', '\\' or blanks");
    if (plainFile)
      s.files.push_back(s.name);
    else if (variantName)
      for (int v = 0; v < s.variants; ++v) s.files.push_back(ToUpper(s.name) + static_cast<char>('0' + v));
    else
      s.files.push_back(ToUpper(s.name));
    // Compared without case and across lines: 'Hit0' with variants=2 makes HIT00 and HIT01, so a
    // separate sound 'Hit01' is refused.
    for (const std::string& f : s.files)
      if (!files.insert(ToLower(f)).second) return fail("the file " + f + " is made twice");
    out.push_back(std::move(s));
  }
  return true;
}

// Builds the wave in doubles, then fades, scales and rounds it. variant counts from 0, and each
// step adds 7 percent of the base pitch.
std::vector<std::int16_t> SynthesizeSound(const SoundSpec& spec, int variant) {
  const std::uint32_t hash = NameHash(spec.name);
  const double pitch = 1.0 + 0.07 * variant;
  const double f = (spec.frequency > 0 ? spec.frequency : 180.0 + hash % 700) * pitch;
  // The default end is 1.5 times the start. Dividing by pitch first keeps it from counting twice:
  // a frequency of 200 with variant 1 gives f = 214 and f2 = 321.
  const double f2 = (spec.frequency2 > 0 ? spec.frequency2 : f / pitch * 1.5) * pitch;
  const int n = spec.milliseconds * kSampleRate / 1000;
  const double seconds = spec.milliseconds / 1000.0;
  std::vector<double> wave(static_cast<std::size_t>(n));
  std::uint32_t rng = hash ^ (0x9e3779b9u * static_cast<std::uint32_t>(variant + 1));
  auto random = [&]() {
    rng = rng * 1664525u + 1013904223u;
    return static_cast<double>(rng >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  };

  if (spec.shape == "melody") {
    static const double kScale[] = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3, 2.0};
    const int noteLen = spec.noteMs * kSampleRate / 1000;
    double phase = 0, bassPhase = 0, freq = f, bass = f / 2;
    for (int i = 0; i < n; ++i) {
      const int inNote = i % noteLen;
      if (inNote == 0) {
        // random() lies from -1 to just below 1, so the sum lies from 0 to below 2000 and the cast
        // never sees a negative value.
        freq = f * kScale[static_cast<std::uint32_t>(random() * 1000 + 1000) % 6];
        if ((i / noteLen) % 4 == 0) bass = f / 2 * kScale[static_cast<std::uint32_t>(random() * 1000 + 1000) % 4];
      }
      // A 10 ms rise, a fall towards half level and a 20 ms release, so that notes meet near
      // silence and a change of pitch makes no click.
      const double env = std::min(1.0, inNote / (0.01 * kSampleRate)) * (1.0 - 0.5 * inNote / noteLen) *
                         std::min(1.0, (noteLen - inNote) / (0.02 * kSampleRate));
      // The phase is summed instead of computed from i, so it stays continuous when freq changes.
      phase += 2 * kSoundPi * freq / kSampleRate;
      bassPhase += 2 * kSoundPi * bass / kSampleRate;
      wave[i] = env * (std::sin(phase) + 0.3 * std::sin(2 * phase)) * 0.6 + 0.35 * std::sin(bassPhase);
    }
  } else {
    double phase = 0, low = 0;
    // Smoothing factor of the one-pole low-pass used for noise, with its cutoff at 4 * f but at
    // most 10000 Hz.
    const double alpha = 1.0 - std::exp(-2 * kSoundPi * std::min(f * 4, 10000.0) / kSampleRate);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // Scaled by the length, so short and long sounds alike fall to exp(-3), about 5 percent.
      const double decay = std::exp(-3.0 * t / seconds);
      double v = 0, freq = f;
      if (spec.shape == "chirp") freq = f + (f2 - f) * t / seconds;
      if (spec.shape == "thump") freq = f * (1.0 - 0.6 * t / seconds);
      phase += 2 * kSoundPi * freq / kSampleRate;
      if (spec.shape == "tone" || spec.shape == "chirp")
        v = std::sin(phase);
      else if (spec.shape == "square")
        v = std::sin(phase) >= 0 ? 0.6 : -0.6;
      else if (spec.shape == "noise")
        v = (low += alpha * (random() - low)) * 1.5;
      else if (spec.shape == "thump")
        v = 0.85 * std::sin(phase) + 0.15 * random();
      wave[i] = v * decay;
    }
  }

  std::vector<std::int16_t> out(static_cast<std::size_t>(n));
  const int ramp = kSampleRate / 200;  // 5 ms at both ends against clicks
  // The shortest sound the parser accepts, 10 ms, has 220 samples, which is exactly two ramps of
  // 110.
  for (int i = 0; i < n; ++i) {
    double env = 1.0;
    if (i < ramp) env = static_cast<double>(i) / ramp;
    if (n - 1 - i < ramp) env = std::min(env, static_cast<double>(n - 1 - i) / ramp);
    // Noise is scaled by 1.5 and melody adds a bass, so the wave can pass 1; without the clamp the
    // 16-bit cast could overflow.
    const double v = std::clamp(wave[i] * env * spec.gain, -1.0, 1.0);
    out[i] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return out;
}

// Puts a 44-byte header before the samples. The first size field, 36 + dataSize, counts what
// follows the first eight bytes.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<std::uint8_t> out;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataSize);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataSize);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace ztools
