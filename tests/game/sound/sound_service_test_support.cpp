/*
 * Serves sample files from a map in memory and runs the sound service over a device without
 * output. SetUp installs FromMemory as the file source before it starts the service, and AddFile
 * then fills the same map, so a file must be added before the load that asks for it. MixPeak pulls
 * frames from the device, and its peak tells a test whether anything was heard.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "hostrel/hostrel.h"
#include "korvel_Diag.h"
#include "sound/sound_ruler.h"
#include "sound_service_test_env.h"
#include "test_support.h"
#include "vidrane/wav.h"

namespace sound_test {
namespace {

// Checks that fail in the tests are answered "ignore" and go on, as a tester would.
testing_support::PrivateEnvironment g_environment("ignore,ok");
std::map<std::string, Bytes> g_files;

bool FromMemory(const char* name, std::vector<unsigned char>& data) {
  auto it = g_files.find(name);
  if (it == g_files.end()) return false;
  data.assign(it->second.begin(), it->second.end());
  return true;
}

}  // namespace

Bytes ToneWav(int frames, std::int16_t level) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames), level);
  return vidrane::wav_file(1, 16, 22050, samples.data(), samples.size() * 2);
}

void ServeFiles(const std::map<std::string, Bytes>& files) {
  g_files = files;
  File::set_source(&FromMemory);
}

void AddFile(const std::string& name, const Bytes& bytes) { g_files[name] = bytes; }

void StopServingFiles() {
  File::set_source(nullptr);
  g_files.clear();
}

std::string LogText() {
  // A quiet warning goes to the file alone and flushes the lines before it.
  qelLOG('w', "(the test reads the log)");
  std::string all;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_environment.File("temp"), ec))
    if (entry.path().extension() == ".log") all += testing_support::ReadFile(entry.path().string());
  return all;
}

// The hero callback and the volume are set through static calls, so they are reset here for every
// test, whatever an earlier one left behind.
void RulerTest::SetUp() {
  ServeFiles({});
  ASSERT_EQ(plat::CreateSoundWithoutDevice(kMixRate, &device), win::DS_OK);
  ASSERT_EQ(KezoSoundRuler::InitWithDevice(reinterpret_cast<HWND>(std::uintptr_t{0x1234}), device), 1);
  KezoSoundRuler::SetHeroPosition(nullptr);
  KezoSoundRuler::SetVolume(100, -1);
}

void RulerTest::TearDown() {
  KezoSoundRuler::Shutdown();
  KezoSoundRuler::SetHeroPosition(nullptr);
  StopServingFiles();
}

// Each frame has a left and a right sample, hence frames * 2. Mixing also moves the playing sounds
// on by that many frames, which tests use to run a sound to its end.
int RulerTest::MixPeak(std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2);
  plat::MixSound(device, out.data(), frames);
  int peak = 0;
  for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

}  // namespace sound_test
