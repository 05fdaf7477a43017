// zsprgen: draws the placeholder sprites that manifests list and writes them as sprite
// files (KEY.spr) into one folder.
//
//   zsprgen -o FOLDER MANIFEST...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sprite_manifest.h"
#include "sprite_painter.h"
#include "tool_text.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: zsprgen -o FOLDER MANIFEST...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outFolder;
  std::vector<std::string> manifests;
  for (int i = 1; i < argc; ++i) {
    // A trailing "-o" has no value, so it reaches the next test and ends in the usage text.
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
      outFolder = argv[++i];
    else if (argv[i][0] == '-')
      return Usage();
    else
      manifests.push_back(argv[i]);
  }
  if (outFolder.empty() || manifests.empty()) return Usage();

  int written = 0;
  for (const std::string& path : manifests) {
    std::string text, error;
    std::vector<ztools::SpriteSpec> specs;
    // A manifest is parsed completely before its first sprite is painted, so a parse error in it
    // leaves none of its sprites written. Those of earlier manifests remain.
    if (!ztools::ReadTextFile(path, text, error) || !ztools::ParseSpriteManifest(text, path, specs, error)) {
      std::fprintf(stderr, "zsprgen: %s\n", error.c_str());
      return 1;
    }
    for (const ztools::SpriteSpec& spec : specs) {
      // A new writer for each sprite, so that no frames carry over from the one before.
      vidrane::SpriteWriter writer;
      std::vector<std::uint8_t> bytes;
      // The painter is given the manifest's own folder, not the current one. Its errors, and those
      // of packing the frames, are reported with the manifest line and key; a failed write below
      // gives only its reason.
      if (!ztools::PaintSprite(spec, ztools::FolderOf(path), writer, error) || !writer.bytes(bytes, error)) {
        std::fprintf(stderr, "zsprgen: %s\n", ztools::AtLine(path, spec.line, spec.key + ": " + error).c_str());
        return 1;
      }
      if (!ztools::WriteIfChanged(ztools::JoinPath(outFolder, spec.key + ".spr"), bytes, error)) {
        std::fprintf(stderr, "zsprgen: %s\n", error.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::printf("zsprgen: %d sprites in %s\n", written, outFolder.c_str());
  return 0;
}
