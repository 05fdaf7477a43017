// Sound manifests: one line per sound the game loads by name, with a shape of tone or
// noise from which short 16-bit PCM WAV files are made.
//
//   # name           shape  ms    options
//   SndKezoHop0      chirp  140   f=300 f2=700 variants=3
//
// The files are named as the sound service looks for them: the upper-cased name, and
// for a name ending in "0" (a sound with variants) the upper-cased name followed by the
// digit of each variant (SNDKEZOHOP00, SNDKEZOHOP01 ...). A name with a '.' in it is a
// plain sample file and keeps its name as written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tool_text.h"

namespace ztools {

struct SoundSpec {
  int line = 0;
  std::string name;
  std::string shape;
  int milliseconds = 100;
  double frequency = 0;   // 0: chosen from the name, so different names sound different
  double frequency2 = 0;  // end of a sweep
  double gain = 0.6;
  int variants = 1;
  int noteMs = 250;       // melody
  std::vector<std::string> files;  // the file names it makes, in variant order
};

bool ParseSoundManifest(const std::string& text, const std::string& file, std::vector<SoundSpec>& out,
                        std::string& error);

constexpr int kSampleRate = 22050;

// The samples of one variant (mono, kSampleRate), from -32767 to 32767.
std::vector<std::int16_t> SynthesizeSound(const SoundSpec& spec, int variant);

// A RIFF WAVE file of 16-bit mono PCM.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate);

}  // namespace ztools
