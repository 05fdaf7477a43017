// CMenuKezo: the game's one menu object. A stack of menu pictures slides in and out over a
// five-layer background: the main menu, the options, the credits, the exit confirmation, the
// leave-level menu while a level is played, and the three save-slot screens. It also owns the
// save slots, and starts a new game or loads one.
//
// The shell drives it: while its menu mode is on, every tick turns the input into the key
// operations and calls Run; every menu picture goes through the display list, and the items
// are written into the second collision map so that the mouse finds them.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/the_game.h"
#include "frontend/save_slots.h"

class Sprite;

enum MenuScreen {
  ScreenNone,
  ScreenMain,
  ScreenNewGame,
  ScreenNewGameConfirm,
  ScreenLoadGame,
  ScreenLevelExit,
  ScreenOptions,
  ScreenCredits,
  ScreenExitConfirm
};

class CMenuKezo : public CTheGame {
 public:
  static constexpr int kMaxItems = 5;
  static constexpr double kSlideStep = 10.0;
  static constexpr int kPriority = 55555555;
  static constexpr int kLayers = 5;

  // The slots live in saveFolder ("SaveGamePath", when empty); their working parts in
  // workFolder (the private temporary folder, when empty).
  explicit CMenuKezo(const std::string& saveFolder = "", const std::string& workFolder = "");
  ~CMenuKezo() override;
  CMenuKezo(const CMenuKezo&) = delete;
  CMenuKezo& operator=(const CMenuKezo&) = delete;

  void Init(Cmanager* platforms, Cmanager* actors);
  void KeyFire(Cmanager* platforms = nullptr, int* mouseX = nullptr, int* mouseY = nullptr);
  void KeyUp(Cmanager* platforms = nullptr, int* mouseX = nullptr, int* mouseY = nullptr);
  void KeyDown(Cmanager* platforms = nullptr, int* mouseX = nullptr, int* mouseY = nullptr);
  void KeyRight(Cmanager* platforms = nullptr, int* mouseX = nullptr, int* mouseY = nullptr);
  void KeyLeft(Cmanager* platforms = nullptr, int* mouseX = nullptr, int* mouseY = nullptr);
  // One tick: the background and the current screen.
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void OpenMainMenu();
  // The leave-level menu while a level is played, else the main menu; shown at once.
  void Open();
  void ClearStates();
  // The item owner value that the mouse points at (frame + 1; 0 none).
  void SetHoveredItem(int owner);
  void LoadResources();
  // Gives the music source back and frees the pictures and the theme.
  void ReleaseResources();
  // A new game in the chosen slot (the map's slot path); 0.
  int StartNewGame(Cmanager* actors);
  // The chosen slot loaded: the map state its records produce, the hero's word; 1000000.
  int LoadGame(Cmanager* platforms, Cmanager* actors);

  // The save slots.
  void SavePack(int remount);
  void ScanSlots(int minimumSize);
  void ResetSlot(const std::string& basePath);
  frontend::SaveSlots& Slots() { return *m_lpSlots; }

  // The owner value of the menu item at a point of the second collision map; 0 none.
  static int ItemAt(Cmanager* second, int x, int y);

  int IsSliding() const { return m_fSliding; }
  int IsMainMenuScreen() const { return m_eScreen == ScreenMain; }
  int IsLeaveLevelScreen() const { return m_eScreen == ScreenLevelExit; }
  int ItemCount() const;
  Sprite* MenuSprite(const char* label) const;

  // ---- state the shell and the tests read ----
  Sprite* m_lpKezoMenu = nullptr;     // the menu picture shown
  Sprite* m_lpKezoMenuNew = nullptr;  // the one that replaces it when its slide-out ends
  struct Layer {
    double x = 0.0, y = 0.0, speed = 0.0;
  };
  std::array<Layer, kLayers> m_aLayers{};
  double m_dWobbleX = 0.0, m_dWobbleY = 0.0;
  int m_nWobblePhase = 0;
  int m_nRememberedMusic = -1;
  int m_fSliding = 0;
  std::array<int, kMaxItems> m_anItemFrame{0, 2, 4, 6, 8};
  int m_nSelected = 0;
  int m_nHovered = 0;
  int m_fCloseRequest = 0;  // close the menu after this frame
  int m_fReleased = 1;      // the pictures and the theme are not loaded
  MenuScreen m_eScreen = ScreenNone;
  MenuScreen m_eShown = ScreenNone;
  int m_fOptionsFromLevelExit = 0;
  int m_fKeyUp = 0, m_fKeyDown = 0, m_fKeyLeft = 0, m_fKeyRight = 0, m_fKeyFire = 0;

 private:
  // Item owners in the collision map: value n is frame n - 1.
  struct ItemOwner : CTheGame {};

  void DrawBackground();
  void HandleItems();
  void RebuildItemFrames();
  // The items of the current picture: into the collision map (not while sliding) and shown;
  // the items of plainItems (bit i: item i) are shown unlit even when selected.
  void DrawItems(Cmanager* second, bool collide = true, unsigned plainItems = 0);
  void Show(Sprite* sprite, int frame, double px, double py) const;
  void GoTo(MenuScreen screen, const char* label, int selection = -1);
  // The slide: true while it runs (the handler's input waits); at the swap the shown
  // screen becomes arrived.
  bool Slide(MenuScreen arrived);
  void DrawDecoration(MenuScreen screen, bool highlight);
  void DrawTitle(const char* label, bool wobble = false) const;
  void DrawOptionValues(bool highlight) const;
  void DrawSlotNumbers(bool loadList, int highlightSlot) const;
  void DrawSlotDamaged(int slot) const;
  void ChooseSlot(int slot);
  void StartGameFromList(Cmanager* second);
  void PlayMusic(int sound) const;

  int MenuMain(Cmanager* second);
  int MenuLevelExit(Cmanager* second);
  int MenuOptions(Cmanager* second);
  int MenuCredits(Cmanager* second);
  int MenuExitConfirm(Cmanager* second);
  int NewGame(Cmanager* second);
  int NewGameConfirm(Cmanager* second);
  int MenuLoadGame(Cmanager* second);

  std::map<std::string, Sprite*> m_hashMenuSprites;
  std::map<std::string, int> m_hashMenuSounds;
  std::array<double, 360> m_adSin{};
  std::array<double, 360> m_adCos{};
  std::array<ItemOwner, 2 * kMaxItems> m_aItemOwners{};
  std::unique_ptr<frontend::SaveSlots> m_lpSlots;
};
