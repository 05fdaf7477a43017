// zsndgen: makes the short WAV files that sound manifests list.
//
//   zsndgen -o FOLDER MANIFEST...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sound_manifest.h"
#include "tool_text.h"

int main(int argc, char** argv) {
  std::string outFolder;
  std::vector<std::string> manifests;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      outFolder = argv[++i];
    } else if (argv[i][0] == '-') {
      // Any other option, or "-o" as the last word, clears the folder so that the check after the
      // loop prints the usage text.
      outFolder.clear();
      break;
    } else {
      manifests.push_back(argv[i]);
    }
  }
  if (outFolder.empty() || manifests.empty()) {
    std::fprintf(stderr, "usage: zsndgen -o FOLDER MANIFEST...\n");
    return 2;
  }
  int written = 0;
  // The first error ends the run with 1; files written before it stay in the folder.
  for (const std::string& path : manifests) {
    std::string text, error;
    std::vector<ztools::SoundSpec> specs;
    if (!ztools::ReadTextFile(path, text, error) || !ztools::ParseSoundManifest(text, path, specs, error)) {
      std::fprintf(stderr, "zsndgen: %s\n", error.c_str());
      return 1;
    }
    for (const ztools::SoundSpec& spec : specs)
      for (std::size_t v = 0; v < spec.files.size(); ++v) {
        // The position in spec.files is also the variant number given to the synthesizer, so
        // changing the order of the names changes which sound each file gets.
        const auto bytes = ztools::WavBytes(ztools::SynthesizeSound(spec, static_cast<int>(v)), ztools::kSampleRate);
        if (!ztools::WriteIfChanged(ztools::JoinPath(outFolder, spec.files[v]), bytes, error)) {
          std::fprintf(stderr, "zsndgen: %s\n", error.c_str());
          return 1;
        }
        // Counts files that were already up to date too, since WriteIfChanged succeeds for them as
        // well.
        ++written;
      }
  }
  std::printf("zsndgen: %d sound files in %s\n", written, outFolder.c_str());
  return 0;
}
