// CObjectManager: the one base of every object kind's manager. A manager is a singleton
// that the application creates once (the power-up spawner once per level); each level it
// drops the last level's instances (Unload), is given the level (SetLevel), prepares the
// new level's instances (Load) and is registered for its type-name masks; the level then
// calls its builder for active records of those types.
//
// What the kinds share lives here: the registry of live managers and the four passes of a
// level load, the scan that maps level-object numbers to instance indexes, the checked
// access to records, the display counter, the sprites and sound ids all instances of a
// kind share (in load order, or under labels), and the once-per-level report of bad level
// data. A kind that places one instance per record extends CPlacedManager
// (base/placed_manager.h).
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "base/the_game.h"

class CObjectManager : public CTheGame {
 public:
  // name: the manager's table, named in its reports; masks: the type-name masks it is
  // registered under on every level load.
  explicit CObjectManager(Level* level, const char* name = "", std::initializer_list<const char*> masks = {});
  ~CObjectManager() override;

  // Set-up after construction: the builder's display-priority counter starts at 0. It is
  // never reset again, so it runs on across levels and game over.
  void Init() override { m_nDisplayCounter = 0; }
  // The set-up after construction that many managers share: forgets the one object the
  // manager holds on to.
  void ClearManagerSlot() { m_lpSlot = nullptr; }
  // The per-level reset of the application's alternative level reset: by default it
  // clears the display counter the builder hands out; a kind with other per-level state
  // (a hold flag, a remembered choice, a count) extends it.
  virtual void ResetForLevel() { m_nDisplayCounter = 0; }

  // Per level, in this order over all managers: drop the last level's instances, take the
  // new level (SetLevel), prepare the new level's instances, register the masks.
  virtual void Unload() {}
  virtual void Load() {}
  void Register(Level& level);

  // The four passes of a level load over every live manager, in creation order, each pass
  // finished before the next (the registration puts the managers marked to register last
  // after the others). Forgets the reports of the last level first.
  static void PrepareAll(Level* level);
  // Live managers in creation order (the power-up spawner joins when a level creates it).
  static const std::vector<CObjectManager*>& Managers();

  // Reports bad level data once per level: the first time a text comes it fails the check
  // of the given expression (diagnostic build) or is logged (release builds); later calls
  // with the same text only count. The caller then skips what the data would break.
  // Returns 1 when it reported.
  static int Fault(const char* expression, const char* format, ...);
  // Reports damaged game data (an item of the volumes that could not be read) once per
  // level: one log line, and no failed check, as the program is not at fault. Later calls
  // with the same text only count. Returns 1 when it reported.
  static int DataFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // How often a text came since the level was loaded.
  static int FaultCount(const std::string& text);
  static void ForgetReports();

  const char* Name() const { return m_strName.c_str(); }
  int DisplayCounter() const { return m_nDisplayCounter; }
  int InstanceCount() const { return m_nCount; }
  // The instance index of a level object, or -10 when the last scan gave it none.
  int IndexOf(int recordNumber) const;

  // Record n of the manager's level, or null (reported) for a number outside 1 .. size-1.
  Lobject* Record(int recordNumber, const char* who = nullptr);

  CSpriteLabels& SpriteTable() { return m_spriteLabels; }
  CSoundLabels& SoundTable() { return m_sounds; }

 protected:
  // The level scan: one index-map entry per level record (position n-1 for record n) from
  // the level-object table: the running instance index for a record of one of typeNames,
  // -10 for any other. Returns and keeps the count of instances.
  int ScanLevel(std::initializer_list<const char*> typeNames);
  // The instance index of the record being built, after the checks a builder makes: a
  // record number of 0 (reported with the manager's table) and a record the map gives no
  // instance give -1, and the builder then places nothing.
  int BuildIndex(int recordNumber);
  // The table a record number of 0 is reported with, where it is not the manager's own name
  // (the bat and the rope flame report the snake's table, as their builders always have).
  void SetZeroRecordTable(const char* table) { m_strZeroTable = table ? table : ""; }
  // band + the display counter; the counter then steps by step modulo wrap.
  int TakeDisplayPriority(int band, int step = 1, int wrap = 250);

  // Sprites shared by every instance, in the order loaded; owned by the manager.
  Sprite* AddSprite(const char* key);
  Sprite* SpriteAt(int slot) const;
  int SpriteCount() const { return static_cast<int>(m_sprites.size()); }
  void FreeSprites();

  CSpriteLabels m_spriteLabels;  // shared sprites under their labels; owned by the manager
  CSoundLabels m_sounds;         // sound ids under their labels
  qelCArray<int> m_aIndexMap;
  int m_nCount = 0;
  int m_nDisplayCounter = 0;  // display priority = the kind's band + this counter (0 .. 249)
  CTheGame* m_lpSlot = nullptr;
  // Registered with the level after every manager without it (the bosses), each group in
  // creation order.
  int m_fRegisterLast = 0;

 private:
  std::string m_strName;
  std::string m_strZeroTable;  // empty: the manager's name
  std::vector<const char*> m_masks;
  std::vector<Sprite*> m_sprites;
};

// Empties a label table through its own iteration; 0. The data the entries name (sprites,
// sound ids) is not released.
int DeleteAllHashEntries(qelHashU* table);
