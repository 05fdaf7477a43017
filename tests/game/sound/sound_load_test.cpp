// Loading sounds by name: variants, refused names, missing and malformed files.
#include <cstring>
#include <set>

#include "sound/sound_ruler.h"
#include "sound_service_test_env.h"

using namespace sound_test;

namespace {

// Builds one RIFF chunk: a four-byte id, the size low byte first, then the body. The size is
// written exactly as given and never checked against the body, so a case can claim more than it
// carries. With pad, an odd body gets a zero byte that the size leaves out: "LIST" with 3 bytes
// takes 4 + 4 + 3 + 1 = 12 bytes, and 11 without the pad.
Bytes Chunk(const char* id, std::uint32_t size, const Bytes& body, bool pad = true) {
  Bytes out(id, id + 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) out.push_back(0);
  return out;
}

// Fields go low byte first: 22050 is 0x5622 and so 0x22, 0x56; 44100 is 0xAC44 and so 0x44, 0xAC.
Bytes Format() {
  // PCM, mono, 22050 frames a second, 44100 bytes a second, 2-byte frames, 16 bits.
  return {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};
}

// Wraps the chunks in a RIFF header. A negative riffSize asks for the true size, which covers
// "WAVE" and the chunks but not the 8 header bytes: a 24-byte fmt chunk and a 72-byte data chunk
// give 100. Any other value is written as it stands, and the body keeps its length.
Bytes Riff(const std::vector<Bytes>& chunks, long riffSize = -1) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  const auto size = static_cast<std::uint32_t>(riffSize < 0 ? static_cast<long>(body.size()) : riffSize);
  Bytes out{'R', 'I', 'F', 'F'};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// 32 frames of 16 bits, every sample 0x1010.
const Bytes kFrames(64, 0x10);

using LoadTest = RulerTest;

// The final 0 of the requested name asks for variants, whose files carry one more digit. File 02
// is absent on purpose: the search must go on past the gap to 03.
TEST_F(LoadTest, VariantsChainInTheOrderOfTheirDigitsWithGaps) {
  for (const char* name : {"SNDKEZOHIT00", "SNDKEZOHIT01", "SNDKEZOHIT03"}) AddFile(name, ToneWav(200));
  const SoundId id = KezoSoundRuler::LoadSound("SndKezoHit0");
  ASSERT_GE(id, 0);
  std::vector<SoundId> chain;
  // Follows the next ids until -1. The limit of 10 ends the walk if a broken chain ever led back
  // into itself.
  for (SoundId at = id; at >= 0 && chain.size() < 10;) {
    int first = 0, next = 0, count = 0;
    KezoSoundRuler::GetChain(at, &first, &next, &count);
    EXPECT_EQ(first, id);
    EXPECT_EQ(count, 3);
    chain.push_back(at);
    at = next;
  }
  EXPECT_EQ(chain.size(), 3u);
  // The whole chain counts as one loaded sound, although each variant has an id of its own.
  EXPECT_EQ(KezoSoundRuler::LoadedSoundCount(), 1);
  EXPECT_NE(LogText().find("SOUNDRULER : SndKezoHit0 Loaded"), std::string::npos);

  // Plays pick among the variants; without the random choice the first plays.
  std::set<SoundId> heard;
  // With even picks, the chance that 200 plays miss one of three variants is about 3 * (2/3)^200,
  // so a failure here points to the choice and not to bad luck.
  for (int i = 0; i < 200; ++i) {
    KezoSoundRuler::PlaySound(id, 0, 0, 7, 1, 0);
    heard.insert(KezoSoundRuler::GetSourceSound(7));
  }
  EXPECT_EQ(heard, std::set<SoundId>(chain.begin(), chain.end()));
  KezoSoundRuler::PlaySound(id, 0, 0, 7, 1, 1);
  EXPECT_EQ(KezoSoundRuler::GetSourceSound(7), id);

  // Releasing gives every variant's id back.
  KezoSoundRuler::ReleaseSound(id, 0);
  EXPECT_EQ(KezoSoundRuler::LoadedSoundCount(), 0);
  for (SoundId at : chain) {
    // Starts at 0 so that a call which wrote nothing would fail the check for -1.
    int first = 0;
    KezoSoundRuler::GetChain(at, &first, nullptr, nullptr);
    EXPECT_EQ(first, -1);
  }
}

TEST_F(LoadTest, SingleSoundsLoadByTheirUpperCasedName) {
  // The memory source compares names exactly, so the mixed-case request below finds this file only
  // if the service upper-cases it first.
  AddFile("SNDKEZOCOIN", ToneWav(100));
  const SoundId id = KezoSoundRuler::LoadSound("SndKezoCoin");
  ASSERT_GE(id, 0);
  int first = 0, next = 0, count = 0;
  KezoSoundRuler::GetChain(id, &first, &next, &count);
  EXPECT_EQ(first, id);
  EXPECT_EQ(next, -1);
  EXPECT_EQ(count, 1);
}

// Names of up to 24 characters load, those with variants too (their files have 25);
// longer names are refused and play nothing.
TEST_F(LoadTest, NamesOfTwentyFourCharactersLoadAndLongerOnesAreRefused) {
  const std::string longest(24, 'A');
  // 24 characters with the final 0; the digit of each variant makes the file names 25 long.
  const std::string variants = std::string(23, 'V') + "0";
  AddFile(longest, ToneWav(100));
  AddFile(variants + "0", ToneWav(100));
  AddFile(variants + "1", ToneWav(100));
  // Files exist under these too-long names, and under their first 24 characters as well, so
  // neither a missing file nor a shortened name can pass for the refusal.
  AddFile(longest + "B", ToneWav(100));
  AddFile(longest + "BC", ToneWav(100));
  const SoundId single = KezoSoundRuler::LoadSound(longest.c_str());
  ASSERT_GE(single, 0);
  KezoSoundRuler::PlaySound(single, 0, 0, 3, 1, 0);
  EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(3), 1);
  const SoundId chained = KezoSoundRuler::LoadSound(variants.c_str());
  ASSERT_GE(chained, 0);
  int count = 0;
  KezoSoundRuler::GetChain(chained, nullptr, nullptr, &count);
  EXPECT_EQ(count, 2);
  for (const std::string& name : {longest + "B", longest + "BC", std::string(300, 'X')}) {
    SCOPED_TRACE(name.size());
    const SoundId id = KezoSoundRuler::LoadSound(name.c_str());
    EXPECT_EQ(id, KezoSoundRuler::no_sound);
    // Looks for the first 25 characters only, so the check holds whether or not the log line cuts
    // a longer name.
    EXPECT_NE(LogText().find("SOUNDRULER : sound name \"" + name.substr(0, 25)), std::string::npos);
    KezoSoundRuler::PlaySound(id, 0, 0, 4, 1, 0);
    EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(4), 0);
    EXPECT_EQ(KezoSoundRuler::ReleaseSound(id, 0), 0);
  }
  EXPECT_EQ(KezoSoundRuler::LoadedSoundCount(), 2);
}

TEST_F(LoadTest, ASoundWithoutFilesIsReportedAndPlaysNothing) {
  EXPECT_EQ(KezoSoundRuler::LoadSound("SndNowhere"), KezoSoundRuler::no_sound);
  EXPECT_EQ(KezoSoundRuler::LoadSound("SndNowhere0"), KezoSoundRuler::no_sound);
  EXPECT_NE(LogText().find("SndNowhere0 - SoundRuler::Nie Znaleziono pliku dzwieku"), std::string::npos);
  EXPECT_EQ(KezoSoundRuler::LoadedSoundCount(), 0);
  // No id was kept for them: all 500 are still there to load.
  AddFile("SNDONE", ToneWav(10));
  for (int i = 0; i < KezoSoundRuler::max_sounds; ++i) ASSERT_GE(KezoSoundRuler::LoadSound("SndOne"), 0) << i;
}

TEST_F(LoadTest, MalformedWavFilesAreRefusedWithALogLineAndTheirSlotStaysEmpty) {
  const Bytes data = Chunk("data", 64, kFrames);
  struct Case {
    const char* what;
    Bytes bytes;
    bool loads;
  } cases[] = {
      {"a LIST chunk of odd size, padded, before fmt",
       Riff({Chunk("LIST", 3, {'a', 'b', 'c'}), Chunk("fmt ", 16, Format()), data}), true},
      {"the pad byte after an odd chunk missing",
       Riff({Chunk("LIST", 3, {'a', 'b', 'c'}, false), Chunk("fmt ", 16, Format()), data}), false},
      {"a data chunk claiming 2 GB", Riff({Chunk("fmt ", 16, Format()), Chunk("data", 0x7FFFFFF0, kFrames)}), false},
      {"a fmt chunk running past the end", Riff({Chunk("fmt ", 400, Format())}), false},
      {"a RIFF size beyond the file", Riff({Chunk("fmt ", 16, Format()), data}, 100000), false},
      {"no data chunk", Riff({Chunk("fmt ", 16, Format())}), false},
      {"an empty data chunk", Riff({Chunk("fmt ", 16, Format()), Chunk("data", 0, {})}), false},
      {"a cut-off header", Bytes{'R', 'I', 'F', 'F', 4, 0}, false},
      {"not a WAV file", Bytes(100, 'x'), false},
  };
  char letter = 'A';  // names without a final 0, which would ask for variants
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own file, SNDCASEA to SNDCASEI. The log keeps the lines of earlier cases,
    // so only a distinct name ties a line to the case being run.
    const std::string name = std::string("SNDCASE") + letter++;
    AddFile(name, c.bytes);
    const SoundId id = KezoSoundRuler::LoadSound(name.c_str());
    EXPECT_EQ(id >= 0, c.loads);
    if (!c.loads) {
      EXPECT_NE(LogText().find("Blednie odczytany wave - cos nie tak z plikiem: " + name), std::string::npos);
    } else {
      KezoSoundRuler::PlaySound(id, 0, 0, 2, 1, 1);
      EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(2), 1);
    }
  }
}

TEST_F(LoadTest, AMalformedVariantIsLeftOutOfTheChain) {
  AddFile("SNDMIXED00", ToneWav(50));
  AddFile("SNDMIXED01", Bytes(40, 'x'));
  AddFile("SNDMIXED02", ToneWav(50));
  const SoundId id = KezoSoundRuler::LoadSound("SndMixed0");
  ASSERT_GE(id, 0);
  int next = 0, count = 0;
  KezoSoundRuler::GetChain(id, nullptr, &next, &count);
  EXPECT_EQ(count, 2);
  // If the bad variant were still in the chain, some of these random plays would land on it and
  // leave the source idle.
  for (int i = 0; i < 50; ++i) {
    KezoSoundRuler::PlaySound(id, 0, 0, 4, 1, 0);
    EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(4), 1);
  }
}

}  // namespace
