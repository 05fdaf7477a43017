// zlevc: compiles level sources into level files, and makes the secrets table.
//
//   zlevc [-S SPRITE_FOLDER]... -o OUT.lvl SOURCE
//   zlevc --secrets -o OUT --map MAP_INI --levels LEVEL_FOLDER
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level_source.h"
#include "tool_text.h"

namespace {

// Exit status 2 marks a wrong command line, while a failed read, compile or write ends with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: zlevc [-S SPRITE_FOLDER]... -o OUT.lvl SOURCE\n"
               "       zlevc --secrets -o OUT --map MAP_INI --levels LEVEL_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> spriteFolders;
  std::string out, source, mapIni, levelFolder;
  bool secrets = false;
  // An option that takes a value matches only when another word follows it. A trailing "-o"
  // therefore falls through to the '-' test and gives the usage text, as does a second source.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasNext = i + 1 < argc;
    if (a == "-S" && hasNext)
      spriteFolders.push_back(argv[++i]);
    else if (a == "-o" && hasNext)
      out = argv[++i];
    else if (a == "--secrets")
      secrets = true;
    else if (a == "--map" && hasNext)
      mapIni = argv[++i];
    else if (a == "--levels" && hasNext)
      levelFolder = argv[++i];
    else if (a[0] == '-' || !source.empty())
      return Usage();
    else
      source = a;
  }
  std::string text, error;
  std::vector<std::uint8_t> bytes;
  if (secrets) {
    if (out.empty() || mapIni.empty() || levelFolder.empty() || !source.empty()) return Usage();
    // The steps run from left to right and stop at the first failure, so error holds that step's
    // reason and OUT is touched only after the whole table has been built.
    if (!ztools::ReadTextFile(mapIni, text, error) ||
        !ztools::BuildSecretsTable(text, levelFolder, bytes, error) || !ztools::WriteIfChanged(out, bytes, error)) {
      std::fprintf(stderr, "zlevc: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  // A level needs both OUT and a source; --map and --levels play no part without --secrets.
  if (out.empty() || source.empty()) return Usage();
  if (!ztools::ReadTextFile(source, text, error) || !ztools::CompileLevel(text, source, spriteFolders, bytes, error) ||
      !ztools::WriteIfChanged(out, bytes, error)) {
    std::fprintf(stderr, "zlevc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
