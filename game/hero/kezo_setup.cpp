// The hero's set-up and teardown: the sound sources, the initial state, the fixed sprites,
// the sound labels and the lists of "Kezo.ini" (idle phases, samples, attack variants).
#include <string>

#include "base/display_requests.h"
#include "base/ini_bounds.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "sound/sound_ruler.h"
#include "vidrane/sample.h"
#include "vidrane/sprite.h"

namespace {

// The hero's sounds: its label is "Snd" + word, its sound "SndKezo" + word (a trailing 0
// loads the numbered variants).
constexpr const char* kSoundWords[] = {
    "TupTupL",      "TupTupP",      "Hop0",         "TurnLong",      "TurnShort",       "CiachStojac0",
    "HighFly0",     "JJ0",          "CiachJump0",   "Grounding0",    "CiachCrouch",     "Hit0",
    "Die",          "Climbing",     "CrouchDown",   "CrouchUp",      "OnOdge",          "WallHit",
    "TakePowerUp",  "JumpOnMonster", "SwordMonsterHit", "PlumToWater", "Start",          "Hole",
    "Teleport",     "Buu",          "Coin",         "ThrowMonster0", "Glide0",          "HiKick",
    "Kick",         "Fiflak",       "Stomp",        "Sword0",        "Food",
};

// Food lasts this long when the heads-up display has no food bar to measure it by.
constexpr double kFoodMaxWithoutBar = 100.0;

// The largest weight of an idle phase: ten phases of it make a table of 10,000 entries.
constexpr long kMaxIdleWeight = 1000;

// Names of one list of "Kezo.ini": the keys "0", "1", ... up to the first missing one, at
// most CKezo::kListMax (a longer list is cut with a warning).
std::vector<std::string> ReadNameList(qelCIni& ini, const char* section) {
  std::vector<std::string> names;
  for (int i = 0;; ++i) {
    const std::string key = std::to_string(i);
    const char* value = ini._GetString(section, key.c_str());
    if (!value) break;
    // Tested after the read, so the warning needs one entry too many: a list of exactly kListMax
    // ends at its missing key without it.
    if (i == CKezo::kListMax) {
      qelLOG('W', "Kezo.ini: [%s] lists more than %d entries; the rest is left out", section, CKezo::kListMax);
      break;
    }
    names.emplace_back(value);
  }
  return names;
}

// Returns an object even when loading fails; the failure is only logged. The caller owns it and
// releases it with Free.
Sprite* NewSprite(const std::string& name) {
  Sprite* sprite = new Sprite;
  if (!sprite->load(name.c_str())) qelLOG('W', "KEZO - sprite %s: %s", name.c_str(), sprite->error());
  return sprite;
}

// Same contract as NewSprite: never null, owned by the caller, a failed load only logged.
Sample* NewSample(const std::string& name) {
  Sample* sample = new Sample;
  if (!sample->load(name.c_str())) qelLOG('W', "KEZO - sample %s: %s", name.c_str(), sample->error());
  return sample;
}

// Takes the pointer by reference and nulls it, so freeing a slot twice, or one never filled, does
// nothing.
template <class T>
void Free(T*& p) {
  delete p;
  p = nullptr;
}

// One sample list into slots; the count read.
int LoadSamples(qelCIni& ini, const char* section, Sample* (&slots)[CKezo::kListMax]) {
  const std::vector<std::string> names = ReadNameList(ini, section);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Releases what an earlier Init left in the slot. ReadNameList stops at kListMax names, so the
    // index stays inside the array.
    Free(slots[i]);
    slots[i] = NewSample(names[i]);
  }
  return static_cast<int>(names.size());
}

// One facing's idle phases: sprites, frequencies, count and the weighted table.
void LoadIdle(qelCIni& ini, const char* spriteSection, const char* chanceSection, const char* countText,
              const char* chanceText, Sprite* (&sprites)[CKezo::kListMax], int (&chances)[CKezo::kListMax],
              int& count, qelCArray<int>& table) {
  const std::vector<std::string> names = ReadNameList(ini, spriteSection);
  count = static_cast<int>(names.size());
  qelCHECK_TEXT(count != 0, countText, "KEZO - ilosc spritow w fazach stania = 0", qelMsgAssertionFailed);
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    // The table holds one entry per unit of weight: a weight below 1 would leave the phase
    // out (or shrink the table), a huge one cost seconds and memory.
    chances[i] = static_cast<int>(
        BoundedIniInt(ini, "Kezo.ini", chanceSection, std::to_string(i).c_str(), 1, 1, kMaxIdleWeight));
    qelCHECK_TEXT(chances[i] != 0, chanceText, "KEZO - prawdopodobienstwo fazy = 0", qelMsgAssertionFailed);
    sum += chances[i];
    Free(sprites[i]);
    sprites[i] = NewSprite(names[i]);
  }
  // The old table goes first, so a repeated Init starts afresh; with no phases it stays
  // destructed.
  table.Destruct();
  if (sum > 0) {
    table.Construct(static_cast<DWORD>(sum), 0, 0);
    int at = 0;
    // Each phase fills as many entries as its weight: weights 3, 1, 2 give 0, 0, 0, 1, 2, 2. An
    // even draw from the six then shows phase 0 half the time. The size is the same sum, so the
    // last write lands on the last entry.
    for (int i = 0; i < count; ++i)
      for (int n = 0; n < chances[i]; ++n) table[at++] = i;
  }
}

// One kind of attack: its four section names and the texts for the check on an empty list. The
// position in sections is the list index used in lpPunch and with kMaskRight, so the order must
// not change.
struct AttackSections {
  const char* sections[CKezo::kAttackLists];
  const char* countText;
  const char* emptyMessage;
};

// Rows must keep the order of counts in ReadLists: standing, jumping, crouching. Swapping two
// would store one attack's number of variants under another.
constexpr AttackSections kAttackSections[CKezo::kAttackKinds] = {
    {{"Kezo.Sprite.Punch.L", "Kezo.Sprite.PunchCollision.L", "Kezo.Sprite.Punch.R", "Kezo.Sprite.PunchCollision.R"},
     "nPunchSprites>0", "Uwaga! ilosc spritow fazy uderzania nieprawidlowa sprawdzic Kezo.ini"},
    {{"Kezo.Sprite.JumpPunch.L", "Kezo.Sprite.JumpPunchCollision.L", "Kezo.Sprite.JumpPunch.R",
      "Kezo.Sprite.JumpPunchCollision.R"},
     "nJumpPunchSprites>0", "Uwaga! ilosc spritow fazy uderzania w podskoku nieprawidlowa sprawdzic Kezo.ini"},
    {{"Kezo.Sprite.CrouchPunch.L", "Kezo.Sprite.CrouchPunchCollision.L", "Kezo.Sprite.CrouchPunch.R",
      "Kezo.Sprite.CrouchPunchCollision.R"},
     "nCrouchPunchSprites>0", "Uwaga! ilosc spritow fazy uderzania w kucnieciu nieprawidlowa sprawdzic Kezo.ini"},
};

}  // namespace

// Only claims the five sound sources, which the destructor gives back. State, sprites and sounds
// come with Init, which must run before the first tick.
CKezo::CKezo() {
  nSourceMove = KezoSoundRuler::GiveMeFreeSource();
  nSourceSteps = KezoSoundRuler::GiveMeFreeSource();
  nSourceAttack = KezoSoundRuler::GiveMeFreeSource();
  nSourceEffects = KezoSoundRuler::GiveMeFreeSource();
  nSourceItem = KezoSoundRuler::GiveMeFreeSource();
}

// Frees the sprites and samples the hero owns, then the tables and labels, and returns the sound
// sources last.
CKezo::~CKezo() {
  for (Sprite*& s : m_lpSprites) Free(s);
  for (int i = 0; i < kListMax; ++i) {
    Free(lpIdleL[i]);
    Free(lpIdleR[i]);
    // Goes through each slot up to kListMax, not just the counted ones, because a list longer than
    // the variant count or a shorter second load can leave slots filled outside the count.
    for (auto& kind : lpPunch)
      for (auto& list : kind) Free(list[i]);
  }
  for (int i = 0; i < kListMax; ++i) {
    Free(lpIdleSamples[i]);
    Free(lpJumpSounds[i]);
    Free(lpJJSounds[i]);
    Free(lpPunchSounds[i]);
  }
  tabIdleL.Destruct();
  tabIdleR.Destruct();
  m_SoundLabels.Destruct();
  // These are only cleared. Init points lpBodySprite at an entry of m_lpSprites, which is already
  // freed above, so deleting it here would free it twice.
  lpBodySprite = lpSwordSprite = lpAttackMask = nullptr;
  o_lpLastStruck = nullptr;
  // A negative number means no source was obtained, so there is nothing to release.
  for (int source : {nSourceMove, nSourceSteps, nSourceAttack, nSourceEffects, nSourceItem})
    if (source >= 0) qelCHECK_TEXT(KezoSoundRuler::ReleaseSource(source) != 0, "0", "Zwalninianie dzwieku - KEZO",
                                   qelMsgAssertionFailed);
}

// Resets what belongs to one start of the hero. Loaded sprites, samples, lists and sound sources
// are kept; hearts, food, start and respawn points are set by Init.
void CKezo::ClearState() {
  dX = dY = 0.0;
  dJumpVelocity = dJumpStep = dJumpDamp = dCarryWeight = 0.0;
  dRideDX = dRideDY = dRelocateDX = dRelocateDY = dHangOffset = 0.0;
  nCoins = nCoinsUnits = nCoinsTens = 0;
  nIdlePhaseL = nIdlePhaseR = 0;
  dCarryOffsetX = dCarryOffsetY = 0.0;
  nRandom = nRopeSegment = 0;
  for (int& code : nKeyHistory) code = 0;
  nHistoryAge = nKeyHistoryCount = 0;
  dSparkleDX = dSparkleDY = dSparkleVX = dSparkleVY = 0.0;
  // Objects of the level are not owned, so their pointers are dropped without deleting.
  o_lpStandOn = o_lpFlyingRope = o_lpCandidate = o_lpDzwigam = o_lpPotwor = o_lpCannon = o_lpRope = nullptr;
  nPunchVariant = nJumpPhase = nCounter = nDeathTime = 0;
  vx = vy = 0.0;
  // Assigning to the base part alone puts every member of KezoFlags back to its default and leaves
  // the rest of CKezo untouched. A flag added to that struct is covered without a change here.
  static_cast<KezoFlags&>(*this) = KezoFlags{};
  fActive = 0;
}

// Prepares the hero at the given point. ClearState must come first, since it zeroes the position,
// the flags and fActive, which are set below. It can be called again: the loaders skip or free
// what is already there.
void CKezo::Init(Cmanager* shelves, double startX, double startY, const Sprite* foodBar) {
  ClearState();
  lpShelfManager = shelves;
  MyShadowSize = 50;
  nShadowPhase = 0;
  // A bar with 101 phases gives a maximum of 100, so full food matches its last phase. A null or
  // empty bar falls back to the constant.
  dFoodMax = (foodBar && foodBar->phases > 0) ? foodBar->phases - 1.0 : kFoodMaxWithoutBar;
  dFood = dFoodMax;
  // Start, respawn, working and published positions all begin equal, so a death before the first
  // checkpoint returns him to the start.
  dStartX = dRespawnX = dX = x = startX;
  dStartY = dRespawnY = dY = y = startY;
  nHearts = nHeartBank = 3;
  nImmortalTime = 100;
  fJumpLatch = 1;
  fActive = 1;
  fFacingLeft = 0;
  // While this is set Run skips Collisions, so the hero touches nothing until it is cleared.
  g_fTransitionDone = 1;
  g_fTransitionRequest = 0;

  LoadFixedSprites();
  LoadSoundLabels();
  // Needs the sprites loaded just above; BodyFrames and the drawing rely on it from the first
  // tick.
  lpBodySprite = m_lpSprites[kSprStoiR];

  qelCIni ini('.', '=', '[', ']');
  [[maybe_unused]] const int opened = ini.Open("Kezo.ini");
  qelCHECK_TEXT(opened != 0, "ini.Open(\"Kezo.ini\")", "Nie Moge otworzyc pliku Kezo.ini", qelMsgAssertionFailed);
  ReadLists(ini);
  ini.Close();
}

// Fills only empty slots, so a second Init keeps the sprites already loaded. Slot i takes name i,
// so the kSpr numbers and kKezoSpriteNames must stay in the same order.
void CKezo::LoadFixedSprites() {
  for (int i = 0; i < kSprCount; ++i)
    if (!m_lpSprites[i]) m_lpSprites[i] = NewSprite(kKezoSpriteNames[i]);
}

void CKezo::LoadSoundLabels() {
  // Emptied before it is built again, so a repeated Init does not add the labels twice.
  m_SoundLabels.Destruct();
  m_SoundLabels.Construct(100, qelHASHARRAY_COPY, 1024, 65535, nullptr);
  for (const char* word : kSoundWords) {
    std::string label = std::string("Snd") + word;
    // "Hop0" is registered as "SndHop", the label Jump plays, while the sound loaded is
    // "SndKezoHop0".
    if (label.back() == '0') label.pop_back();
    const SoundId id = KezoSoundRuler::LoadSound((std::string("SndKezo") + word).c_str());
    m_SoundLabels.Add(label.c_str(), id);
  }
}

// Reads the lists in turn from the open ini: idle samples and sprites, jump, double jump and punch
// sounds, then the attack sprites. An empty list is reported by its check and leaves a count of 0,
// which AttackStep allows for when it picks a variant.
void CKezo::ReadLists(qelCIni& ini) {
  nIdleSamples = LoadSamples(ini, "Kezo.Fazy.Stania.Sample", lpIdleSamples);
  qelCHECK_TEXT(nIdleSamples != 0, "SUMA", "KEZO - ilosc sampli w fazach stania = 0", qelMsgAssertionFailed);
  LoadIdle(ini, "Kezo.Fazy.Stania.Sprity.L", "Kezo.Fazy.Stania.Czestosc.L", "nSumaL", "nRelativeProbabilityL[Iter]",
           lpIdleL, nRelativeProbabilityL, nSumaL, tabIdleL);
  LoadIdle(ini, "Kezo.Fazy.Stania.Sprity.R", "Kezo.Fazy.Stania.Czestosc.R", "nSumaR", "nRelativeProbabilityR[Iter]",
           lpIdleR, nRelativeProbabilityR, nSumaR, tabIdleR);

  nJumpSounds = LoadSamples(ini, "Kezo.Sample.Jump", lpJumpSounds);
  qelCHECK_TEXT(nJumpSounds > 0, "nJumpSounds>0", "Uwaga! ilosc dzwiekow fazy skoku nieprawidlowa sprawdzic Kezo.ini",
                qelMsgAssertionFailed);
  nJJSounds = LoadSamples(ini, "Kezo.Sample.JJ", lpJJSounds);
  qelCHECK_TEXT(nJJSounds > 0, "nJJSounds>0",
                "Uwaga! ilosc dzwiekow fazy skoku w skoku nieprawidlowa sprawdzic Kezo.ini", qelMsgAssertionFailed);
  nPunchSounds = LoadSamples(ini, "Kezo.Sample.Punch", lpPunchSounds);
  qelCHECK_TEXT(nPunchSounds > 0, "nPunchSounds>0",
                "Uwaga! ilosc dzwiekow fazy uderzania,kopania... nieprawidlowa sprawdzic Kezo.ini",
                qelMsgAssertionFailed);

  // Same order as the rows of kAttackSections; the loop index ties the two together.
  int* counts[kAttackKinds] = {&nPunchSprites, &nJumpPunchSprites, &nCrouchPunchSprites};
  for (int kind = 0; kind < kAttackKinds; ++kind) {
    const AttackSections& s = kAttackSections[kind];
    std::vector<std::string> lists[kAttackLists];
    for (int list = 0; list < kAttackLists; ++list) lists[list] = ReadNameList(ini, s.sections[list]);
    // The variants end where the right mask list ends.
    const std::size_t variants = lists[kMaskRight].size();
    for (std::size_t i = 0; i < variants; ++i)
      for (int list = 0; list < kAttackLists; ++list) {
        // Another list may be shorter than the right masks: with 4 masks and 3 sprites, variant 3
        // still counts, but that sprite's slot is not filled here.
        if (i >= lists[list].size()) continue;
        Free(lpPunch[kind][list][i]);
        lpPunch[kind][list][i] = NewSprite(lists[list][i]);
      }
    *counts[kind] = static_cast<int>(variants);
    qelCHECK_TEXT(variants > 0, s.countText, s.emptyMessage, qelMsgAssertionFailed);
  }
}

// Never below 1, even for a missing or unloaded sprite, so callers can divide by it. Those that
// subtract 1 for the last frame can still get 0. The index itself is not checked and must be below
// kSprCount.
int CKezo::Frames(int sprite) const {
  const Sprite* s = m_lpSprites[sprite];
  return (s && s->phases > 0) ? s->phases : 1;
}

// At least 1 too, which keeps the many nCounter % BodyFrames() from dividing by zero. It follows
// lpBodySprite, so the cycle length can change as soon as another body sprite is chosen.
int CKezo::BodyFrames() const { return (lpBodySprite && lpBodySprite->phases > 0) ? lpBodySprite->phases : 1; }
