// CMenuKezo: the menu with its screens and the save slots. Until the menu is built, its
// stand-in has no screens to show: at program start its first run starts the game on the
// first level of the map's list; after game over it waits on the main menu for the fire
// key (Space, Ctrl, Enter or the left mouse button) to start again.
#pragma once
#include "shell/the_game.h"

class CMenuKezo : public CTheGame {
 public:
  enum Screen { kNoScreen, kMainMenu, kLeaveLevel };

  CMenuKezo() = default;
  ~CMenuKezo() override = default;

  void Init(Cmanager* platforms, Cmanager* actors);
  void KeyFire(Cmanager* platforms, int* mouseX, int* mouseY);
  void KeyUp(Cmanager* platforms, int* mouseX, int* mouseY);
  void KeyDown(Cmanager* platforms, int* mouseX, int* mouseY);
  void KeyRight(Cmanager* platforms, int* mouseX, int* mouseY);
  void KeyLeft(Cmanager* platforms, int* mouseX, int* mouseY);
  // Draws the menu; 1000000 when the game starts, else 0.
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void OpenMainMenu();
  void Open();
  void SetHoveredItem(CTheGame* owner);
  void ReleaseResources();
  void StartNewGame(Cmanager* actors);
  void LoadGame(Cmanager* platforms, Cmanager* actors);

  int IsSliding() const { return m_fSliding; }
  int IsMainMenuScreen() const { return m_nScreen == kMainMenu; }
  int IsLeaveLevelScreen() const { return m_nScreen == kLeaveLevel; }

  int m_fCloseRequest = 0;  // close the menu after this frame
  int m_fHover = 0;
  int m_fSliding = 0;
  int m_nScreen = kNoScreen;
};
