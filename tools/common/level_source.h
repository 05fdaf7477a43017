// Level sources: the text form of a level that a person edits, compiled to a level file.
// The form is described in docs/formats.md ("Level sources").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ztools {

// Compiles the source text (named file in messages) into the bytes of a level file.
// Sprites are read as KEY.spr from the first folder that has them. False with
// "file:line: reason" for the first fault.
bool CompileLevel(const std::string& text, const std::string& file, const std::vector<std::string>& spriteFolders,
                  std::vector<std::uint8_t>& bytes, std::string& error);

// The secrets table of the map ini: for every map entry (keys "0", "1", ... of
// [Mapa.Lista]) the number of active "Secret*" records of the level that [Levels.List]
// names for its level number, read from FOLDER/NAME.lvl; 0 for an entry with no level.
bool BuildSecretsTable(const std::string& mapIniText, const std::string& levelFolder, std::vector<std::uint8_t>& bytes,
                       std::string& error);

}  // namespace ztools
