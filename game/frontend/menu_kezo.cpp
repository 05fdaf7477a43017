// The menu's machinery: construction and the slots, resources and music, the background,
// items, selection and slides that every screen shares.
#include "frontend/menu_kezo.h"

#include <cmath>

#include "base/globals.h"
#include "frontend/game_message.h"
#include "frontend/save_folder.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"
#include "vidrane/video.h"

namespace {

struct SpriteLabel {
  const char* key;
  const char* label;
};

// The key goes to LoadSprite and the label is what MenuSprite looks up. The label cannot be
// derived from the key by rule (see sprMenuNGConfTit), so both are spelled out.
constexpr SpriteLabel kSprites[] = {
    {"sprMenuSea", "MenuSprSea"},
    {"sprMenuMountain1", "MenuSprMountain1"},
    {"sprMenuMountain2", "MenuSprMountain2"},
    {"sprMenuMountain3", "MenuSprMountain3"},
    {"sprMenuTrees", "MenuSprTrees"},
    {"sprMenuMain", "MenuSprMain"},
    {"sprMenuMainTitle", "MenuSprMainTitle"},
    {"sprMenuExitConfirm", "MenuSprExitConfirm"},
    {"sprMenuExitConfTit", "MenuSprExitConfTit"},
    {"sprMenuLevelExit", "MenuSprLevelExit"},
    {"sprMenuLevelExitTit", "MenuSprLevelExitTit"},
    {"sprMenuOptions", "MenuSprOptions"},
    {"sprMenuOptTitle", "MenuSprOptTitle"},
    {"sprMenuOptFX", "MenuSprOptFX"},
    {"sprMenuOptMusic", "MenuSprOptMusic"},
    {"sprMenuOptDetail", "MenuSprOptDetail"},
    {"sprMenuSelectGame", "MenuSprSelectGame"},
    {"sprMenuGameA", "MenuSprGameA"},
    {"sprMenuGameB", "MenuSprGameB"},
    {"sprMenuGameC", "MenuSprGameC"},
    {"sprMenuGame10A", "MenuSprGame10A"},
    {"sprMenuGame10B", "MenuSprGame10B"},
    {"sprMenuGame10C", "MenuSprGame10C"},
    {"sprMenuNewGameTitle", "MenuSprNewGameTitle"},
    {"sprMenuNewGameConf", "MenuSprNewGameConf"},
    {"sprMenuNGConfTit", "MenuSprNewGConfTit"},
    {"sprMenuLoadGameTit", "MenuSprLoadGameTit"},
    {"sprMenuCredits", "MenuSprCredits"},
};

// Back to front: the index is also the layer's index in m_aLayers and raises its drawing priority.
constexpr const char* kLayerLabels[CMenuKezo::kLayers] = {"MenuSprSea", "MenuSprMountain1", "MenuSprMountain2",
                                                          "MenuSprMountain3", "MenuSprTrees"};

std::uint32_t HeroWord() { return g_lpKezo ? g_lpKezo->GetPersistentState() : 0; }

// An empty picture for a label the menu does not hold: nothing is drawn.
Sprite& NoSprite() {
  // One shared object, so MenuSprite can return a pointer that is not null and Init can read its
  // edges without a check.
  static Sprite empty;
  return empty;
}

}  // namespace

CMenuKezo::CMenuKezo(const std::string& saveFolder, const std::string& workFolder) {
  for (int i = 0; i < 360; ++i) {
    // The factor is pi / 180, so both tables are indexed by whole degrees.
    m_adSin[static_cast<std::size_t>(i)] = std::sin(i * 0.017453292519444445);
    m_adCos[static_cast<std::size_t>(i)] = std::cos(i * 0.017453292519444445);
  }
  // Owner numbers start at 1 so that 0 can mean that no item is under the mouse.
  for (std::size_t i = 0; i < m_aItemOwners.size(); ++i) m_aItemOwners[i].nIndex = static_cast<int>(i) + 1;
  m_lpSlots = std::make_unique<frontend::SaveSlots>(saveFolder.empty() ? frontend::SaveFolderFromRegistry() : saveFolder,
                                                    HeroWord(), workFolder);
}

CMenuKezo::~CMenuKezo() {
  m_nRememberedMusic = -1;  // nothing to give back at shut-down
  if (!m_fReleased) ReleaseResources();
  // Closed after the resources are released and while the slots object still exists; a failure can
  // still be shown to the player here.
  if (!m_lpSlots->Close()) ShowGameMessage("SlotNotSaved", m_lpSlots->NotSaved());
}

// A pack that fails loses the progress of this game at the next start: the player is told.
void CMenuKezo::SavePack(int remount) {
  if (!m_lpSlots->SavePack(remount)) ShowGameMessage("SlotNotSaved", m_lpSlots->NotSaved());
}
void CMenuKezo::ScanSlots(int minimumSize) { m_lpSlots->ScanSlots(minimumSize); }
// A damaged slot file that cannot be set aside is never written over, so nothing of the new
// game would be saved: the player is told before playing.
void CMenuKezo::ResetSlot(const std::string& basePath) {
  if (!m_lpSlots->StartNewGame(basePath, HeroWord())) {
    const int slot = frontend::SlotOfBasePath(basePath);
    // When the path belongs to no numbered slot, the message names the path itself.
    ShowGameMessage("SlotNotKept", slot ? m_lpSlots->SlotPath(slot) : basePath);
  }
}


Sprite* CMenuKezo::MenuSprite(const char* label) const {
  auto it = m_hashMenuSprites.find(label);
  if (it != m_hashMenuSprites.end()) return it->second;
  // A missing label is reported only while the pictures are loaded; after a release the table is
  // empty and a miss is expected.
  qelCHECK_TEXT(m_fReleased, "blnOK", label, qelMsgAssertionFailed);
  return &NoSprite();
}

// Each item has two frames, unlit and lit, so a picture with 8 phases holds 4 items. The cap keeps
// the indexes inside m_anItemFrame and m_aItemOwners.
int CMenuKezo::ItemCount() const {
  const int n = m_lpKezoMenu ? m_lpKezoMenu->phases / 2 : 0;
  return n > kMaxItems ? kMaxItems : n;
}

void CMenuKezo::PlayMusic(int sound) const {
  KezoSoundRuler::PlaySound(sound, static_cast<int>(g_dViewX + 160), static_cast<int>(g_dViewY + 100), g_nMusicSource,
                            KezoSoundRuler::mode_loop, 0);
}

void CMenuKezo::LoadResources() {
  for (const SpriteLabel& s : kSprites) {
    Sprite*& slot = m_hashMenuSprites[s.label];
    // A new table entry starts as null, which delete accepts; on a repeated load this frees the
    // earlier picture.
    delete slot;
    slot = CTheGame::LoadSprite(s.key);
  }
  const int theme = KezoSoundRuler::LoadSound("SndMenu");
  m_hashMenuSounds["MenuSndTheme"] = theme;
  // Asked before the source is stopped and the theme takes it over, so that ReleaseResources can
  // start the earlier music again.
  m_nRememberedMusic = KezoSoundRuler::GetSourceSound(g_nMusicSource);
  KezoSoundRuler::StopSource(g_nMusicSource);
  PlayMusic(theme);
}

void CMenuKezo::ReleaseResources() {
  if (m_nRememberedMusic >= 0) {
    // The earlier music takes the source back before the theme is released further down. Setting
    // the number to -1 keeps a second call from starting it again.
    PlayMusic(m_nRememberedMusic);
    m_nRememberedMusic = -1;
  }
  m_fCloseRequest = 0;
  m_fReleased = 1;
  for (auto& [label, sprite] : m_hashMenuSprites) delete sprite;
  m_hashMenuSprites.clear();
  for (auto& [label, sound] : m_hashMenuSounds) KezoSoundRuler::ReleaseSound(sound, 0);
  m_hashMenuSounds.clear();
  // Both pointed at pictures deleted just above.
  m_lpKezoMenu = m_lpKezoMenuNew = nullptr;
}

void CMenuKezo::Init(Cmanager*, Cmanager*) {
  if (g_fLowDetails) Video::set_low_detail_level(1);
  KezoSoundRuler::SetVolume(g_nFxVolume * 10.0, -1);
  KezoSoundRuler::SetVolume(g_nMusicVolume * 10.0, g_nMusicSource);
  // Must come before the layer positions below, which read the edges of loaded pictures.
  LoadResources();
  m_fReleased = 0;
  for (int i = 0; i < kLayers; ++i) m_aLayers[static_cast<std::size_t>(i)] = Layer{};
  m_aLayers[1].y = 20;
  m_aLayers[2].y = 40;
  m_aLayers[3].y = 200 - MenuSprite("MenuSprMountain3")->bottom;
  m_aLayers[4].y = 200 - MenuSprite("MenuSprTrees")->bottom;
  m_lpKezoMenu = MenuSprite("MenuSprMain");
  // Resets the screen to ScreenNone, so the screen is chosen after this call.
  ClearStates();
  x = 160.0;
  y = 100.0;
  vx = kSlideStep;
  m_dWobbleX = m_dWobbleY = 0.0;
  m_nWobblePhase = 0;
  m_eScreen = m_eShown = ScreenMain;
  m_fSliding = 0;
  m_lpKezoMenuNew = nullptr;
  m_fCloseRequest = 0;
}

// Leaves the selection, the hovered item and the slide flag alone; callers that want those changed
// do it themselves.
void CMenuKezo::ClearStates() {
  m_eScreen = m_eShown = ScreenNone;
  m_fOptionsFromLevelExit = 0;
  m_fKeyUp = m_fKeyDown = m_fKeyLeft = m_fKeyRight = m_fKeyFire = 0;
}

void CMenuKezo::OpenMainMenu() {
  ClearStates();
  m_eScreen = m_eShown = ScreenMain;
}

void CMenuKezo::Open() {
  if (m_fReleased) {
    LoadResources();
    m_fReleased = 0;
  }
  ClearStates();
  const bool inLevel = g_lpKezoApp && !g_lpKezoApp->m_fMapMode;
  m_lpKezoMenu = MenuSprite(inLevel ? "MenuSprLevelExit" : "MenuSprMain");
  m_eScreen = m_eShown = inLevel ? ScreenLevelExit : ScreenMain;
  // The selection is set before the frames are rebuilt, since RebuildItemFrames lights the item it
  // names.
  m_nSelected = 0;
  RebuildItemFrames();
  m_fCloseRequest = 0;
}

// The key methods only set a flag. The flags wait for Run, where HandleItems uses up and down and
// Slide discards fire.
void CMenuKezo::KeyFire(Cmanager*, int*, int*) { m_fKeyFire = 1; }
void CMenuKezo::KeyUp(Cmanager*, int*, int*) { m_fKeyUp = 1; }
void CMenuKezo::KeyDown(Cmanager*, int*, int*) { m_fKeyDown = 1; }
void CMenuKezo::KeyRight(Cmanager*, int*, int*) { m_fKeyRight = 1; }
void CMenuKezo::KeyLeft(Cmanager*, int*, int*) { m_fKeyLeft = 1; }
void CMenuKezo::SetHoveredItem(int owner) { m_nHovered = owner; }

int CMenuKezo::ItemAt(Cmanager* second, int px, int py) {
  if (!second) return 0;
  // The cast gives null for a null result and for an object that is not a menu item, and both
  // count as no item.
  const auto* owner = dynamic_cast<ItemOwner*>(second->check(px, py));
  return owner ? owner->nIndex : 0;
}

int CMenuKezo::Run(Cmanager* first, Cmanager* second) {
  if (m_fReleased) return 0;
  // The sine runs at twice the cosine's rate, so a wobbling title follows a flat figure of eight.
  // Phase 0 gives (20, 0) and phase 180 gives (-20, 0); at 4 degrees a tick a full turn takes 90
  // ticks.
  m_dWobbleX = 20.0 * m_adCos[static_cast<std::size_t>(m_nWobblePhase % 360)];
  m_dWobbleY = 6.0 * m_adSin[static_cast<std::size_t>((2 * m_nWobblePhase) % 360)];
  m_nWobblePhase = (m_nWobblePhase + 4) % 360;
  if (second) {
    // Reset before the screen's handler runs, so that the items are written anew for the current
    // picture.
    second->reset();
    second->origin(320, 200);
  }
  DrawBackground();
  switch (m_eScreen) {
    case ScreenMain: return MenuMain(second);
    case ScreenNewGame: return NewGame(second);
    case ScreenNewGameConfirm: return NewGameConfirm(second);
    case ScreenLoadGame: (void)first; return MenuLoadGame(second);
    case ScreenLevelExit: return MenuLevelExit(second);
    case ScreenOptions: return MenuOptions(second);
    case ScreenCredits: return MenuCredits(second);
    case ScreenExitConfirm: return MenuExitConfirm(second);
    case ScreenNone: break;
  }
  return 0;
}

void CMenuKezo::Show(Sprite* sprite, int frame, double px, double py) const {
  if (sprite) CTheGame::WpiszSieDoDisplay(kPriority, static_cast<int>(px), static_cast<int>(py), sprite, frame, 0);
}

void CMenuKezo::DrawBackground() {
  for (int i = 0; i < kLayers; ++i) {
    Layer& layer = m_aLayers[static_cast<std::size_t>(i)];
    Sprite* sprite = MenuSprite(kLayerLabels[i]);
    layer.x -= layer.speed;
    // Moves the layer on by one width once it has left the screen. With a width of 320, x -322
    // becomes -2, and the copy drawn one width to the right starts at 318, so no gap shows.
    if (layer.x + sprite->right < 0) layer.x += sprite->right;
    // The five layers get the five priorities just under kPriority, which the menu pictures
    // themselves use.
    const int priority = kPriority - kLayers + i;
    CTheGame::WpiszSieDoDisplay(priority, static_cast<int>(layer.x), static_cast<int>(layer.y), sprite, 0, 0);
    CTheGame::WpiszSieDoDisplay(priority, static_cast<int>(layer.x + sprite->right), static_cast<int>(layer.y), sprite,
                                0, 0);
  }
}

void CMenuKezo::RebuildItemFrames() {
  // Frame 2 * i is item i unlit and the next one is lit: with item 1 selected the frames are 0, 3,
  // 4, 6, 8. A selection out of range lights nothing.
  for (int i = 0; i < kMaxItems; ++i) m_anItemFrame[static_cast<std::size_t>(i)] = 2 * i;
  if (m_nSelected >= 0 && m_nSelected < kMaxItems) ++m_anItemFrame[static_cast<std::size_t>(m_nSelected)];
}

void CMenuKezo::HandleItems() {
  const int n = ItemCount();
  // Also protects the remainders below from a division by zero.
  if (n <= 0) return;
  // The mouse is handled before the keys, so a key pressed in the same tick moves on from the
  // hovered item. Owners 3 and 4 are the two frames of item 1, and (3 - 1) / 2 and (4 - 1) / 2
  // both give 1.
  if (m_nHovered) {
    // A value that names no item of this picture (a stale report) moves nothing.
    const int item = (m_nHovered - 1) / 2;
    if (item < n) m_nSelected = item;
    RebuildItemFrames();
    m_nHovered = 0;
  }
  if (m_fKeyDown) {
    m_nSelected = (m_nSelected + 1) % n;
    RebuildItemFrames();
    m_fKeyDown = 0;
  }
  if (m_fKeyUp) {
    // Adding n - 1 steps back without going negative: from item 0 of 4 it gives 3.
    m_nSelected = (m_nSelected + n - 1) % n;
    RebuildItemFrames();
    m_fKeyUp = 0;
  }
}

void CMenuKezo::DrawItems(Cmanager* second, bool collide, unsigned plainItems) {
  if (!m_lpKezoMenu) return;
  for (int i = 0; i < ItemCount(); ++i) {
    const int frame = m_anItemFrame[static_cast<std::size_t>(i)];
    // A sliding picture is kept out of the collision map, so the mouse cannot pick a moving item.
    // The owner is chosen by frame, which is what lets HandleItems turn its number back into an
    // item.
    if (collide && !m_fSliding && second)
      second->write(static_cast<int>(x), static_cast<int>(y), *m_lpKezoMenu, frame, 0,
                    &m_aItemOwners[static_cast<std::size_t>(frame)], 0);
    // plainItems changes only what is shown: with the value 2, item 1 is drawn unlit though its
    // collision entry keeps the lit frame.
    Show(m_lpKezoMenu, (plainItems >> i) & 1u ? 2 * i : frame, x, y);
  }
}

void CMenuKezo::GoTo(MenuScreen screen, const char* label, int selection) {
  // Taken before ClearStates wipes it. During the slide m_eScreen is already the target, while
  // m_eShown stays on the old screen so that its decoration can still be drawn.
  const MenuScreen leaving = m_eScreen;
  ClearStates();
  m_eShown = leaving;
  m_eScreen = screen;
  m_fSliding = 1;
  // A negative selection keeps the current one.
  if (selection >= 0) m_nSelected = selection;
  m_lpKezoMenuNew = MenuSprite(label);
}

// Runs in two stages told apart by m_lpKezoMenuNew: while it is set the old picture leaves to the
// left, and once it is null the new one comes in from the right. A picture with a right edge of
// 150 starts at 160 and is swapped at -160, after 32 steps of 10.
bool CMenuKezo::Slide(MenuScreen arrived) {
  if (!m_fSliding) return false;
  x -= vx;
  if (m_lpKezoMenu && x + m_lpKezoMenu->right < 0) {
    if (!m_lpKezoMenuNew) {
      // Every switch names the picture that follows; without one the slide just ends.
      qelCHECK_TEXT(false, "m_lpKezoMenuNew", "CMenuKezo::MenuMain : dlaczego!!!!!!!!!!!!!", qelMsgAssertionFailed);
      x = 160;
      m_fSliding = 0;
      m_fKeyFire = 0;
      return true;
    }
    // Kept because m_eShown is overwritten before the test for where the options were opened from.
    const MenuScreen left = m_eShown;
    m_lpKezoMenu = m_lpKezoMenuNew;
    m_lpKezoMenuNew = nullptr;
    m_eShown = arrived;
    // Set at the swap because GoTo cleared the flag through ClearStates when the slide began.
    if (arrived == ScreenOptions && left == ScreenLevelExit) m_fOptionsFromLevelExit = 1;
    // Until this point m_nSelected still held the chosen slot, which DrawDecoration lights during
    // the slide-out.
    if (arrived == ScreenNewGameConfirm) m_nSelected = 1;
    // Places the new picture's left edge at the screen's right border: with a left of -150, x
    // becomes 470.
    x = 320 - m_lpKezoMenu->left;
    RebuildItemFrames();
  } else if (m_lpKezoMenuNew) {
    DrawDecoration(m_eShown, false);
  }
  // Without the first test the slide would end at once, as the leaving picture is already at 150
  // after one step. The arriving one snaps to exactly 160 as soon as x is below 170.
  if (!m_lpKezoMenuNew && x - 10 < 160) {
    x = 160;
    m_fSliding = 0;
  }
  // Fire pressed during a slide is dropped, so it cannot trigger an item on arrival; up and down
  // stay set.
  m_fKeyFire = 0;
  return true;
}

void CMenuKezo::DrawTitle(const char* label, bool wobble) const {
  // The offsets are added to the menu's own position, so a title slides along with its picture.
  Show(MenuSprite(label), 0, x + (wobble ? m_dWobbleX : 0.0), y + (wobble ? m_dWobbleY : 0.0));
}

void CMenuKezo::DrawOptionValues(bool highlight) const {
  DrawTitle("MenuSprOptTitle");
  // Each value has an unlit and a lit frame: volume 7 gives frame 14, or 15 when its row is
  // selected. The rows are 0 for detail, 1 for effects and 2 for music.
  Show(MenuSprite("MenuSprOptFX"), 2 * g_nFxVolume + (highlight && m_nSelected == 1), x, y);
  Show(MenuSprite("MenuSprOptMusic"), 2 * g_nMusicVolume + (highlight && m_nSelected == 2), x, y);
  Show(MenuSprite("MenuSprOptDetail"), 2 * Video::low_detail_level() + (highlight && m_nSelected == 0), x, y);
}

// The decoration of a screen: drawn with its own items, and while it slides out.
void CMenuKezo::DrawDecoration(MenuScreen screen, bool highlight) {
  switch (screen) {
    case ScreenMain: DrawTitle("MenuSprMainTitle", true); break;
    case ScreenOptions: DrawOptionValues(highlight); break;
    case ScreenLevelExit: DrawTitle("MenuSprLevelExitTit"); break;
    case ScreenCredits: DrawTitle("MenuSprCredits"); break;
    case ScreenExitConfirm: DrawTitle("MenuSprExitConfTit"); break;
    case ScreenNewGame:
      DrawTitle("MenuSprNewGameTitle");
      // Sliding towards the confirmation, the chosen slot stays lit.
      DrawSlotNumbers(false, highlight || m_eScreen == ScreenNewGameConfirm ? m_nSelected : -1);
      break;
    case ScreenNewGameConfirm: DrawTitle("MenuSprNewGConfTit"); break;
    case ScreenLoadGame:
      DrawTitle("MenuSprLoadGameTit");
      DrawSlotNumbers(true, highlight ? m_nSelected : -1);
      break;
    case ScreenNone: break;
  }
}
