// CKezoApp: the game's one application object. It owns the singletons (collision maps,
// camera, map, hero, menu, shadows, every object manager, banners and texts), creates them
// once, and drives the game: one Tick is one logic tick in menu, map or game mode; one Draw
// is one frame.
#pragma once
#include <cstdint>
#include <string>

#include "base/the_game.h"
#include "korvel_Hash.h"
#include "korvel_Object.h"

class CKezoOnTheMap;
class Screen;
class Sprite;

class CKezoApp : public qelCObject, public CTheGame {
  qelDECLARE_CLASS(CKezoApp)
  static constexpr int kCollisionWidth = 960;
  static constexpr int kCollisionHeight = 600;
  static constexpr int kCollisionRows = 1024;
  static constexpr double kHeartFillStart = 32.0;  // gaining hearts runs from here to the last frame

  CKezoApp();
  ~CKezoApp() override;

  // Creates what is missing and starts the game at the map level; after game over it
  // starts over with the objects it has.
  void Init();
  void Tick();
  void GameStep();
  void HandleKeys();

  // Level flow: load and unload, the objects of a level start, the switches.
  void LoadLevel();
  void UnloadLevel();
  void CreateLevelObjects();
  void RegisterManagers();
  void ShowLoadingScreen();
  void PrepareLevel(Level* level);
  // Serves a pending level switch (fLevelNext): the level g_nLevel at entrance g_nEntrance.
  void GoToLevel();
  // Serves a pending switch between the map and a level (g_fGoToMap).
  void GoToMap();
  // Asks for the return to the map.
  void ReturnToMap();
  // Records level object n of level g_nLevel as taken for good (value 1: a scroll piece).
  static void RememberDeletedObject(int n, int value);
  // Frame drawing and the map mode's tick.
  void Draw();
  void DrawHud(Screen* screen);
  void DrawMap(Screen* screen);
  void MapTick();
  void ChooseMusic();
  // The intro and outro slide shows: a show's slide count, one drawn frame of it.
  int LoadIntro();
  int LoadOutro();
  void DrawSlides(int slide, int delay);
  // Demo recording (shell/demo_record.h). InitDemo clears g_nTickCount and g_nInputWord and
  // (re)creates the buffers, all 0. RecordDemoStep stores the current step's input word at
  // step g_nTickCount while recording (steps past the buffer's end are dropped).
  void InitDemo();
  void FreeDemoBuffers();
  void RecordDemoStep();
  // At a level switch or a return to the map: while recording, the steps taken become the
  // current demo's length, the file is written and recording stops; g_nTickCount = 0.
  void SaveDemoAtLevelEnd(const char* levelName);
  // At the start of a level: with the engine parameter "Demo\Record" = N (1 to 10) the
  // level is recorded, the first one of the run as demo N, each later one as the next number
  // up to 10. Nothing while a demo plays.
  void StartDemoRecording();
  // Stores a demo length (steps) for demo n (1 to 10); kept within the buffer.
  void SetDemoLength(int n, int steps);
  // The steps of demo n, 0 for a number that is not one of 1 to 10.
  int DemoLength(int n) const;
  // The input-word buffer (kDemoWords words), or null before InitDemo.
  std::int32_t* DemoWords();
  // Writes demo n of the level named levelName into folder (the private temporary folder
  // when empty), else into the working folder. The path written, or "" when neither opens.
  std::string WriteDemo(int n, const char* levelName, const std::string& folder = std::string());
  // Demo playback, built into the unoptimised release configuration only: reads demo file
  // "demo%d.dm" (the demo number m_nDemoNumber) into demo n's length and the input words and
  // names its level for the next load; runs one game step driven by one recorded input word.
  void ReadDemo(int n);
  void PlayDemoTick(int inputWord);
  // The playback's driver, in the same configuration (shell/demo_play.h): at the first
  // tick of the main menu, "Demo\Play" = N reads demo N, loads its level and plays its
  // words one a tick, from the tick after the level's first frame, to the last; the tick
  // after it, or the menu opened over the demo, starts the game afresh in the main menu.
  // A demo that is missing, damaged or empty is logged and the menu goes on. True when it
  // took the tick.
  bool DemoPlayTick();
  // Built into the unoptimised release configuration only: an alternative reset for a
  // level: both collision maps emptied, the shadow settings read again, the per-level reset
  // of every object manager, the power-up tables, texts and hero afresh, the camera at the
  // level's start and the next frame released with a wipe.
  void ResetLevelManagers();

  double m_adCos[360];
  // The demo buffers: one input word per recorded step, and the steps of demo n at n - 1.
  qelCArray<std::int32_t> m_arrayInputWords;
  qelCArray<int> m_arrayDemoLengths;
  int m_nDemoNumber = 1;            // the demo being recorded or played (1 to 10)
  int m_nDemosRecorded = 0;         // levels recorded on request in this run
  int m_fDemoPlay = 0;              // a recorded demo drives the game steps
  int m_nDemoStep = 0;              // the next word of the demo being played
  int m_fDemoAsked = 0;             // "Demo\Play" has been looked at in this run
  int m_nHeartsShown = 0;
  double m_dHeartFillPhase = kHeartFillStart;  // frame of the hearts being gained
  double m_dHeartLossPhase = 0.0;   // frame of the heart emptying in a transition (0 to 32)
  int m_fGameStarted = 0;           // a game runs on the map: its entrances light up
  int m_fMouseMode = 0;
  int m_nFadeCount = 0;
  double m_dFade = 0.0;
  Sprite* m_lpSprLoadingScreen = nullptr;
  Sprite* m_lpSprSerce = nullptr;
  Sprite* m_lpSprKursorMyszy = nullptr;
  Sprite* m_lpSprBlackSquare = nullptr;
  Sprite* m_lpSprCyferki = nullptr;
  Sprite* m_lpSprSecretDescription = nullptr;
  Sprite* m_lpSprSecretDigits = nullptr;
  Sprite* m_lpSprSecretSlash = nullptr;
  Sprite* m_lpSprFoodBar = nullptr;
  int m_nCursorFrame = 0;
  int m_fMapMode = 1;
  int m_fMainMap = 1;

 private:
  void CreateCollisionScreens();
  void CreateSingletons(double startX, double startY);
  void DeleteSingletons();
  void LoadHudSprites();
  void MenuTick();
  // The walker's keys of one map tick (selection mode: the mouse and the five stops).
  void WalkerKeys(CKezoOnTheMap& walker);
  // Pieces of a game step: the level's objects back from the copy taken at its load; one
  // run of the run list with the shadows.
  void RestartLevel();
  void RunLevelObjects();
  // The "GameOver" tune on the music source, heard out before the main menu comes.
  void GameOver();
  // After game over and the outro: the music ends, the game starts afresh in the main menu.
  void ReturnToMainMenu();
  void StartAfreshInMainMenu();
  // Pieces of the demo playback's driver (release/demo_playback.cpp).
  bool StartDemoPlayback(int n);
  void EndDemoPlayback();
  void ShakeScreen();
  // The level of g_nLevel afresh: unloaded, loaded, its objects created, collision maps,
  // exits and secrets reset (a switch, and a demo's start).
  void ReloadLevel();
  // ReloadLevel, then what every switch ends with.
  void SwitchLevel();
  // Draw's frame proper, within the display list's bookkeeping.
  void DrawFrame();
  void DrawHearts(Screen& screen);
  void DrawLosingHeart(Screen& screen);
  void ServeTransitionRequest(Screen& screen);
  void ReleaseFrame(Screen& screen);
  void SlideShowFrame();
  void EndOutro();
};
