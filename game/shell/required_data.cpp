#include "shell/required_data.h"

#include <vector>

#include "base/globals.h"
#include "frontend/map.h"
#include "korvel_Exception.h"
#include "korvel_VolFile.h"
#include "volume_source/volume_source.h"

namespace {

constexpr const char* kRequiredItems[] = {"Kezo.ini", "Mapa.ini"};
constexpr const char* kAgain = "\nInstall the game again.";

// The item read whole through the mounted volumes (or the disk): true when every byte came.
bool ReadsWhole(const char* name) {
  try {
    qelCVolFile file;
    if (!file.Open(name, CFile::modeRead | CFile::typeBinary)) return false;
    std::vector<char> bytes(4096);
    for (DWORD left = file.GetLength(); left > 0;) {
      const UINT piece = left < bytes.size() ? static_cast<UINT>(left) : static_cast<UINT>(bytes.size());
      if (file.Read(bytes.data(), piece) != piece) return false;
      left -= piece;
    }
    file.Close();
    return true;
  } catch (CFileException* e) {
    e->Delete();
  } catch (qelCException* e) {
    e->Ignore();  // the stream's reason is in the log
  }
  return false;
}

// Where an item that could not be read lies, for the message.
std::string Where(const std::string& item) {
  const char* volume = qelCVolFile::VolumeOf(item.c_str());
  return volume ? " is damaged in the volume " + std::string(volume) : " is in none of the game's volumes";
}

int g_nRequiredSprites = 0;  // RequiredSprites alive
std::string g_strDamagedSprite, g_strDamagedVolume;

bool IsSpriteItem(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || name.size() - dot != 4) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "spr";
}

// The sounds read beside the sprites (the hero's, the menu's tune) are not required.
void NoteDamagedItem(const char* name, const char* volume) {
  if (!g_strDamagedSprite.empty() || !IsSpriteItem(name)) return;
  g_strDamagedSprite = name;
  g_strDamagedVolume = volume;
}

}  // namespace

RequiredSprites::RequiredSprites() {
  if (g_nRequiredSprites++ == 0) SetDamagedItemObserver(NoteDamagedItem);
}

RequiredSprites::~RequiredSprites() {
  if (--g_nRequiredSprites == 0) SetDamagedItemObserver(nullptr);
}

std::string DamagedSpriteMessage() {
  if (g_strDamagedSprite.empty()) return {};
  const std::string message = "Zembra cannot start: its data item " + g_strDamagedSprite +
                              " is damaged in the volume " + g_strDamagedVolume + " (it cannot be read)." + kAgain;
  g_strDamagedSprite.clear();
  g_strDamagedVolume.clear();
  return message;
}

std::string UnreadableItemsMessage() {
  for (const char* item : kRequiredItems)
    if (!ReadsWhole(item))
      return std::string("Zembra cannot start: its data item ") + item + Where(item) + " (it cannot be read)." + kAgain;
  return {};
}

std::string MainMapMessage() {
  if (!g_lpMap || g_lpMap->MainMapError().empty()) return {};
  const std::string& name = g_lpMap->MapList[0];
  const std::string item = name.find('.') == std::string::npos ? name + ".lvl" : name;
  // An item that does not read says no more than Where does; one that reads, what is wrong in it.
  const std::string reason = ReadsWhole(item.c_str()) ? g_lpMap->MainMapError() : "it cannot be read";
  return "Zembra cannot start: its main map " + name + " (the data item " + item + ")" + Where(item) + " (" + reason +
         ")." + kAgain;
}
