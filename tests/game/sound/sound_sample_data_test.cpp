// Every sound of the sample data's manifests loads by its name from the built data
// volumes, the way the game finds it, with as many variants as the manifest makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "korvel_Engine.h"
#include "korvel_VolFile.h"
#include "sound/sound_ruler.h"
#include "volume_source/volume_source.h"

namespace {

struct ManifestSound {
  std::string name;
  int variants;
};

// Sound-service names of data/sounds/*.snm (names with an extension are sample files).
std::vector<ManifestSound> ManifestSounds() {
  std::vector<ManifestSound> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZEMBRA_SOURCE_DIR) + "/data/sounds")) {
    if (entry.path().extension() != ".snm") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string name;
      if (!(words >> name) || name.find('.') != std::string::npos) continue;
      std::smatch m;
      const int variants = std::regex_search(line, m, std::regex("variants=([0-9]+)")) ? std::stoi(m[1]) : 1;
      out.push_back({name, variants});
    }
  }
  return out;
}

TEST(SoundSampleData, EveryManifestSoundLoadsFromTheDataVolumes) {
  qelNoWindowInitEngine();
  ASSERT_NE(qelCVolFile::MountPathList((std::string(ZEMBRA_DATA_DIR) + "/*.vol").c_str()), 0);
  InstallVolumeFileSource();
  win::LPDIRECTSOUND device = nullptr;
  ASSERT_EQ(plat::CreateSoundWithoutDevice(22050, &device), win::DS_OK);
  ASSERT_EQ(KezoSoundRuler::InitWithDevice(reinterpret_cast<HWND>(std::uintptr_t{0x1234}), device), 1);

  const std::vector<ManifestSound> sounds = ManifestSounds();
  EXPECT_GT(sounds.size(), 30u);
  for (const ManifestSound& s : sounds) {
    const SoundId id = KezoSoundRuler::LoadSound(s.name.c_str());
    ASSERT_GE(id, 0) << s.name;
    int count = 0;
    KezoSoundRuler::GetChain(id, nullptr, nullptr, &count);
    EXPECT_EQ(count, s.variants) << s.name;
    KezoSoundRuler::PlaySound(id, 0, 0, 1, 1, 0);
    EXPECT_EQ(KezoSoundRuler::IsSourcePlaying(1), 1) << s.name;
  }

  KezoSoundRuler::Shutdown();
  RemoveVolumeFileSource();
  qelCVolFile::Dismount(qelVOLFILE_ALL);
  qelNoWindowQuitEngine();
}

}  // namespace
