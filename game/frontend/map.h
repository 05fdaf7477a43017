// CMap: the overworld map. It reads the map entries from "Mapa.ini" (level numbers in
// "Mapa.Lista", level file names in "Levels.List"), keeps the map levels (entries whose
// name holds "Map") loaded for the whole run, builds the owners of the entrances and
// paths that a map level shows, opens paths frame by frame from the entrances the hero
// has reached, and keeps the level objects taken for good in the current save slot.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "base/the_game.h"
#include "frontend/map_owners.h"
#include "frontend/map_records.h"

class qelCIni;

// One level object taken for good in a save slot: 12 bytes in the slot's D part.
struct DeletedObjElement {
  int nLevel;
  int nObject;
  int nValue;
};

class CMap : public CTheGame {
 public:
  static constexpr int kMaxEntries = 100;
  static constexpr int kMaxPaths = 100;
  static constexpr int kMaxEntrancesToVisit = 10;
  static constexpr int kMaxDeletedObjects = 1000;
  static constexpr std::size_t kNameBuffer = 30;  // a level name with its ending zero

  struct EntranceToVisit {
    int x, y, entry;
  };

  explicit CMap(Level* level);
  ~CMap() override;
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  // Reads the entries, loads the map levels, creates the owners.
  void Init(Cmanager* platforms, Cmanager* actors);
  // Reloads the map levels (in place: whoever points at one keeps a valid level), clears
  // the owners and reads the slot's D part.
  void Reset();
  // Why the main map (the map level of entry 0) could not be loaded by the last Init or
  // Reset; "" when it was, or when no entry names one.
  const std::string& MainMapError() const { return m_strMainMapError; }
  // Hides the locked map objects of a map level.
  void MarkMapObjects(Level& level);
  // The level calls it for an "Entrance*" or "Path*" object that comes into view.
  void builder() override;
  // Opens the paths next to the queued entrances; a negative entry is the current one.
  void UpdatePaths(int entry);
  // The progress of a switch back to the map: b non-zero, the final entry was left (after
  // its boss the closing sequence starts; nothing is written); a non-zero, the hero is back
  // on the main map; both zero, a level was finished. Records what changed in the current
  // slot's parts and packs the slots.
  void SaveProgress(int a, int b);
  // Replays one stored record on freshly loaded map levels: mode 0 a level record, 1 a
  // main-map record. The entry the hero stands on afterwards.
  int LevelDone(int mode, int last, int previous, int boss);
  // A stored record's entrance items into the entrance table.
  void TakeEntranceItems(const std::array<frontend::EntranceItem, frontend::kRecordEntrances>& items);
  // Every entrance counts as not built in the map level shown.
  void ForgetEntranceObjects();
  // The secrets table from the current slot's S part.
  void ReadStatePart();

  // Makes the map the builder of entrances and paths in a map level about to be shown;
  // a level that is not the one shown before empties the path table first.
  void RegisterWith(Level& level);

  // The level listed for a map entry; the main map for an entry it does not list.
  const std::string& LevelName(int entry) const;
  // The entry of a level name; a name the map does not list is added after its entries
  // (levels started by name, as the tests and demos do), with its number in [Levels.List],
  // so that its exits follow the level graph as they do when the level is reached in play.
  int EntryOf(const std::string& levelName);
  int LevelNumber(int entry) const;
  // The kept map level of an entry, or null.
  Level* MapLevel(int entry) const;
  bool HoldsLevel(const Level* level) const;

  // Records once per level and object that the object was taken, in the list and in the
  // slot's D part. False when the list is full or the part cannot be written (logged).
  bool RememberDeletedObject(int level, int object, int value);
  // Puts {level, object, value} into the list over its closing zero record, unless the
  // object is listed already (Known) or the list is full (Full: nothing changes).
  enum class TakenObject { Added, Known, Full };
  TakenObject AddDeletedObject(int level, int object, int value);
  int DeletedCount() const { return m_nDeletedObjCount; }
  const DeletedObjElement& Deleted(int n) const { return m_arrayDeletedObjElements[static_cast<std::size_t>(n)]; }

  CLevelEntrance* Entrance(int entry) const;
  CLevelPath* Path(int slot) const;
  // Counts the entries of the open "Mapa.ini" and reads their level numbers and names.
  void ReadEntries();

  Sprite* m_lpSprPlama = nullptr;
  qelCIni* m_lpIni = nullptr;
  std::array<DeletedObjElement, kMaxDeletedObjects + 1> m_arrayDeletedObjElements{};  // zero record after the last
  int m_nDeletedObjCount = 0;
  Cmanager* m_lpPlatforms = nullptr;
  Cmanager* m_lpActors = nullptr;
  std::array<CLevelEntrance*, kMaxEntries> m_arrayEntrances{};
  std::array<CLevelPath*, kMaxPaths> m_arrayPaths{};
  std::array<EntranceToVisit, kMaxEntrancesToVisit> m_arrayEntrancesToVisit{};
  int m_fLevelDone = 0;
  int nSuma = 0;
  int fSaveProgress = 1;
  int m_fOpenAtOnce = 0;
  std::string m_strSlotPath;  // the current slot's working base part
  int nPathAmount = 0;
  int nEntrancesToVisit = 0;
  std::array<std::string, kMaxEntries> MapList{};  // level file names, empty = none
  std::array<int, kMaxEntries> m_anLevelNumbers{};
  std::array<std::array<int, 2>, kMaxEntries> m_anSecrets{};
  std::array<Level*, kMaxEntries> m_arrayMapLevels{};
  int m_nCurrentEntry = 0;   // the entry the hero is on or was last sent to
  int m_nPreviousEntry = 0;  // the entry before it
  std::string m_strMainMapError;

 private:
  void LoadMapLevel(int entry);
  void ClearOwners();
  void ReadDeletedObjects();
  bool WriteDeletedObjects() const;
  void BuildEntrance(Lobject& object, int number);
  void BuildPath(Lobject& object, int number, Sprite& sprite);
  bool OpensFrom(const CLevelPath& path, const EntranceToVisit& entrance);
  void OpenPath(CLevelPath& path, Level& level);
  // Map progress (map_progress.cpp).
  int EntranceObject(int entry, int mapEntry) const;  // its object number, 0 when none
  bool IsDone(int mapEntry, int number) const;
  void MarkEntranceDone(int mapEntry, int number);
  void CountOnMainMap(int entry);
  void OpenOnMainMap(int previous, int number);
  void OpenObject(int mapEntry, int number);
  bool CheckRecordEntries(int previous, int last) const;
  bool AppendRecord(const std::string& record, const std::string* header);
  int ReadFirstTimeCount() const;
  void WriteStatePart() const;
  void FinalEntryLeft();
  void SaveMainMapReturn();
  void SaveLevelDone();

  const Level* m_lpShownLevel = nullptr;
  std::vector<std::string> m_astrExtraNames;  // started by name, after the entries
  std::vector<int> m_anExtraNumbers;          // their numbers in [Levels.List], 0 none
  std::string m_strMainMap = "MAPMAIN";
};
