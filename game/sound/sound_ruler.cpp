/*
 * Hands out sound ids and source numbers from two queues of free ones and plays loaded samples on
 * the sources. A sound id is also the index of its player slot. LoadSound fills slots and links
 * variants into a chain; PlaySound picks a variant, places the source relative to the hero and
 * starts it. The tables exist only between a successful Init and Shutdown, and the calls test for
 * them first. Volumes, the music source and the hero callback live outside them and outlast a
 * restart.
 */
#include "sound/sound_ruler.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostrel/hostrel.h"
#include "korvel_Array.h"
#include "korvel_Diag.h"
#include "sound/splayer.h"
#include "sound/splayer_source.h"

namespace {

// One kind of sound's variant chain; all -1 while the id is free.
struct SoundType {
  // Three variants with ids 4, 5 and 6 are stored as {4, 5, 3}, {4, 6, 3} and {4, -1, 3}, so first
  // and count can be read from any link.
  int first;
  int next;
  int count;
};

constexpr char kSourceMessage[] = "UWAGA ERROR!!!! KezoSoundRuler::GiveMeFreeSource - cos jest nie tak z numerami zrodel dzwiekow!!!";
constexpr int kVolumeFlags = win::DSBCAPS_CTRLVOLUME | win::DSBCAPS_CTRLPAN;

// The tables of a running service, made by Init and freed by Shutdown.
struct Tables {
  SPlayer player;
  qelCArray<SoundType> types;
  qelCQueue<int> freeIds;
  qelCQueue<int> freeSources;
  SPlayerSource sources[KezoSoundRuler::max_sources];
};

Tables* g_lpTables = nullptr;  // null: sound off
KezoSoundRuler::HeroPosition g_fnHero = nullptr;
int s_nMusicVolume = 0;
int s_nEffectsVolume = 0;
// -1 equals no valid source, so VolumeOf gives every source the effects volume until SetVolume
// names a music source.
int s_nMusicSource = -1;
int g_nLoaded = 0;
int g_nFreeSourceCount = 0;  // free sources at the last hand-out

bool SourceInRange(int nSource) {
  qelCHECK_TEXT((nSource >= 0) && (nSource < KezoSoundRuler::max_sources), "(nSource>=0) && (nSource<1024)",
                "Numer Zrodla wiekszy od maxymalnej liczby badz mniejszy od Zera", qelMsgAssertionFailed);
  return nSource >= 0 && nSource < KezoSoundRuler::max_sources;
}

bool IsLoadedId(SoundId id) {
  return g_lpTables && id >= 0 && id < KezoSoundRuler::max_sounds && g_lpTables->types[id].first >= 0;
}

// Truncates toward zero, kept inside what an int holds.
int Trunc(double v) {
  // Written as a negated test so that NaN, which fails every comparison, also ends here instead of
  // reaching the cast.
  if (!(v > -2.0e9)) return -2000000000;
  if (v > 2.0e9) return 2000000000;
  return static_cast<int>(v);
}

int VolumeOf(int nSource) { return nSource == s_nMusicSource ? s_nMusicVolume : s_nEffectsVolume; }

bool HeroAt(double* x, double* y) { return g_fnHero && g_fnHero(x, y); }

// Names the id's slot after file and reads it; true when the sample is in.
bool LoadSlot(SoundId id, const char* file) {
  if (!File::specified(file)) return false;
  SampleSlot* slot = g_lpTables->player.Slot(id);
  slot->SetName(file, kVolumeFlags);
  if (slot->Load(g_lpTables->player.Device())) return true;
  slot->Clear();  // a malformed file leaves its slot empty, never read again
  return false;
}

void ReleaseOne(SoundId id) {
  g_lpTables->player.Slot(id)->Clear();
  qelCHECK_TEXT(!g_lpTables->freeIds.IsFull(), "SoundQueue.GetFree()", "All Sound Entries Already Released",
                qelMsgAssertionFailed);
  if (!g_lpTables->freeIds.IsFull()) g_lpTables->freeIds.Push(id);
  g_lpTables->types[id] = SoundType{-1, -1, -1};
}

// playerResult is the player's own code, 0 for success; anything else deletes the tables, which
// leaves the service off and makes Init return 0. Volumes set before Init are applied to the
// sources here.
int StartTables(int playerResult) {
  if (playerResult != 0) {
    delete g_lpTables;
    g_lpTables = nullptr;
    return 0;
  }
  Tables& t = *g_lpTables;
  t.types.Construct(KezoSoundRuler::max_sounds);
  t.freeIds.Construct(KezoSoundRuler::max_sounds);
  for (int i = 0; i < KezoSoundRuler::max_sounds; ++i) {
    t.types[i] = SoundType{-1, -1, -1};
    t.freeIds.Push(i);
  }
  t.freeSources.Construct(KezoSoundRuler::max_sources);
  for (int i = 0; i < KezoSoundRuler::max_sources; ++i) {
    t.freeSources.Push(i);
    t.sources[i].SetPosition(0, 0, VolumeOf(i));
  }
  g_nLoaded = 0;
  return 1;
}

}  // namespace

void KezoSoundRuler::SetHeroPosition(HeroPosition where) { g_fnHero = where; }

int KezoSoundRuler::Init(HWND window) {
  // Ends a running service first, so that a second Init does not leak the old tables.
  Shutdown();
  g_lpTables = new Tables;
  return StartTables(g_lpTables->player.Init(window));
}

int KezoSoundRuler::InitWithDevice(HWND window, win::LPDIRECTSOUND device) {
  Shutdown();
  g_lpTables = new Tables;
  return StartTables(g_lpTables->player.InitWithDevice(window, device));
}

void KezoSoundRuler::Shutdown() {
  if (!g_lpTables) return;
  g_lpTables->player.Shutdown();
  delete g_lpTables;
  g_lpTables = nullptr;
  g_nLoaded = 0;
}

bool KezoSoundRuler::IsSoundOn() { return g_lpTables != nullptr; }

SoundId KezoSoundRuler::LoadSound(const char* name) {
  if (!g_lpTables) return 1;
  Tables& t = *g_lpTables;
  const std::size_t length = name ? std::strlen(name) : 0;
  if (!name || length == 0 || length > static_cast<std::size_t>(max_name)) {
    qelLOG('E', "SOUNDRULER : sound name \"%.*s\" refused: %u characters, at most %d are taken",
           64, name ? name : "", static_cast<unsigned>(length), max_name);
    return no_sound;
  }
  if (g_nLoaded >= max_sounds) {
    qelCHECK_TEXT(false, "nTypeSoundIndex<500", "Error, you try to load to many samples of different types",
                  qelMsgAssertionFailed);
    return no_sound;
  }
  if (t.freeIds.IsEmpty()) {
    qelCHECK_TEXT(false, "SoundQueue.GetUsed()", "No free Sound Entry", qelMsgAssertionFailed);
    return no_sound;
  }
  // Room for the longest name, one variant digit and the closing zero.
  char upper[max_name + 2] = {};
  for (std::size_t i = 0; i < length; ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));

  SoundId chain[10];
  int found = 0;
  SoundId current = t.freeIds.Pop();
  // A name ending in 0 asks for variants: step0 is tried as STEP00, STEP01 and so on up to STEP09.
  // Other names load as one file.
  if (name[length - 1] != '0') {
    if (LoadSlot(current, upper)) chain[found++] = current;
    else t.freeIds.Push(current);
  } else {
    for (int v = 0; v < 10 && current >= 0; ++v) {
      upper[length] = static_cast<char>('0' + v);
      // A missing digit is skipped and the id stays in hand for the next one, so STEP00 and STEP02
      // alone still form a chain of two.
      if (!LoadSlot(current, upper)) continue;
      chain[found++] = current;
      current = t.freeIds.IsEmpty() ? -1 : t.freeIds.Pop();
    }
    upper[length] = 0;
    if (current >= 0) t.freeIds.Push(current);  // the id taken for a next variant that never came
  }
  if (found == 0) {
    qelLOG('E', "SOUNDRULER : %s - SoundRuler::Nie Znaleziono pliku dzwieku (no usable sound file)", name);
    return no_sound;
  }
  for (int i = 0; i < found; ++i) t.types[chain[i]] = SoundType{chain[0], i + 1 < found ? chain[i + 1] : -1, found};
  // Each sample starts once, silent, so its first real play has nothing left to set up.
  for (int i = 0; i < found; ++i) {
    t.sources[warm_up_source].Play(chain[i], mode_once, win::DSBVOLUME_MIN, 1);
  }
  // Counts successful load calls, not samples: a chain of three adds one.
  ++g_nLoaded;
  qelLOG('I', "SOUNDRULER : %s Loaded", name);
  return chain[0];
}

// With single set, or when no variant follows id, only id itself is freed. Otherwise the walk
// starts at the chain's first id, so a middle variant frees the whole chain.
int KezoSoundRuler::ReleaseSound(SoundId id, int single) {
  if (!IsLoadedId(id)) return 0;
  Tables& t = *g_lpTables;
  const SoundType record = t.types[id];
  if (single || record.next < 0) {
    ReleaseOne(id);
  } else {
    SoundId at = record.first;
    for (int i = 0; i < record.count && at >= 0 && at < max_sounds; ++i) {
      // Read before ReleaseOne, which resets the record to -1 and would end the walk after one id.
      const SoundId next = t.types[at].next;
      ReleaseOne(at);
      at = next;
    }
  }
  if (g_nLoaded > 0) --g_nLoaded;
  return 0;
}

int KezoSoundRuler::GiveMeFreeSource() {
  if (!g_lpTables) return 0;
  if (g_lpTables->freeSources.IsEmpty()) {
    qelCHECK_TEXT(false, "FreeSources.GetUsed()", kSourceMessage, qelMsgAssertionFailed);
    return -1;
  }
  // Taken before the pop, so it includes the source being handed out.
  g_nFreeSourceCount = static_cast<int>(g_lpTables->freeSources.GetUsed());
  return g_lpTables->freeSources.Pop();
}

// Only puts the number back in the queue; StopSource is what stops a sound playing on it.
int KezoSoundRuler::ReleaseSource(int source) {
  if (!g_lpTables) return 1;
  if (!SourceInRange(source)) return 0;
  if (g_lpTables->freeSources.IsFull()) {
    qelCHECK_TEXT(false, "FreeSources.GetFree()", kSourceMessage, qelMsgAssertionFailed);
    return 0;
  }
  g_lpTables->freeSources.Push(source);
  return 1;
}

int KezoSoundRuler::PlaySound(SoundId id, int x, int y, int source, int mode, int noRandom) {
  if (!g_lpTables) return 0;
  if (!IsLoadedId(id)) return 0;  // a refused or missing sound plays nothing
  Tables& t = *g_lpTables;
  if (!noRandom && t.types[id].count > 1) {
    // From the first id of three variants, 0 to 2 steps reach each of them; from a later id the
    // walk stops at the chain's end.
    int steps = std::rand() % t.types[id].count;
    while (steps-- > 0 && t.types[id].next >= 0) id = t.types[id].next;
  }
  if (!SourceInRange(source)) return 0;
  double hx = 0, hy = 0;
  if (HeroAt(&hx, &hy)) {
    // Near the hero it plays on the hero; farther away it is drawn in close.
    int px = Trunc(hx), py = Trunc(hy);
    if (std::fabs(x - hx) > 100 || std::fabs(y - hy) > 100) {
      // With the hero at 1000 and a sound at 1500 this gives 1000 + (1000 - 1500 - 100) * 0.04 =
      // 976. One axis beyond 100 is enough to recompute both.
      px = Trunc(hx + (hx - x - 100) * 0.04);
      py = Trunc(hy + (hy - y - 100) * 0.04);
    }
    SetSourcePosition(source, px, py);
  }
  if (mode == 0) mode = mode_once;
  t.sources[source].Play(id, mode, VolumeOf(source), 0);
  return 0;
}

void KezoSoundRuler::StopSource(int source) {
  if (!g_lpTables || !SourceInRange(source)) return;
  g_lpTables->sources[source].Stop();
}

int KezoSoundRuler::IsSourcePlaying(int source) {
  // The queries test the range quietly and answer 0, without the assertion that SourceInRange
  // raises.
  if (!g_lpTables || source < 0 || source >= max_sources) return 0;
  return g_lpTables->sources[source].IsPlaying();
}

SoundId KezoSoundRuler::GetSourceSound(int source) {
  if (!g_lpTables || source < 0 || source >= max_sources) return 0;
  return g_lpTables->sources[source].SoundId();
}

int KezoSoundRuler::SourceMode(int source) {
  if (!g_lpTables || source < 0 || source >= max_sources) return 0;
  return g_lpTables->sources[source].Mode();
}

void KezoSoundRuler::TickPassed() {
  if (g_lpTables) g_lpTables->player.PlayTicks(1);
}

// The arguments are ignored: SetSourcePosition hands over offsets from the hero, so the listener
// stays at the origin.
void KezoSoundRuler::ResetListener(int, int, int) {
  if (g_lpTables) g_lpTables->player.SetListener(0, 0, 0);
}

void KezoSoundRuler::SetSourcePosition(int source, int x, int y) {
  if (!g_lpTables || !SourceInRange(source)) return;
  int dx = 0, dy = 0;
  double hx = 0, hy = 0;
  if (HeroAt(&hx, &hy)) {
    // Far beyond silence anyway: kept small enough that the product fits.
    dx = 5 * Trunc(std::fmax(-100000.0, std::fmin(100000.0, x - hx)));
    dy = 5 * Trunc(std::fmax(-100000.0, std::fmin(100000.0, y - hy)));
  }
  g_lpTables->sources[source].SetPosition(dx, dy, VolumeOf(source));
}

int KezoSoundRuler::SetVolume(double level, int source) {
  // (100 - level) / 10 rather than 10 - level * 0.1: whole settings map exactly.
  const double quiet = (100.0 - level) / 10.0;
  // Level 100 gives 0, level 50 gives 5 to the fourth power, so -625, and level 0 gives -10000,
  // the quietest DirectSound volume.
  int value = -Trunc(quiet * quiet * quiet * quiet);
  if (value < win::DSBVOLUME_MIN) value = win::DSBVOLUME_MIN;
  if (value > win::DSBVOLUME_MAX) value = win::DSBVOLUME_MAX;
  // A negative source sets the effects volume; any other also becomes the music source. The value
  // is only stored here and reaches a source at its next PlaySound or SetSourcePosition.
  if (source < 0) {
    s_nEffectsVolume = value;
  } else {
    s_nMusicVolume = value;
    s_nMusicSource = source;
  }
  return 0;
}

int KezoSoundRuler::MusicVolume() { return s_nMusicVolume; }
int KezoSoundRuler::EffectsVolume() { return s_nEffectsVolume; }
int KezoSoundRuler::MusicSource() { return s_nMusicSource; }
int KezoSoundRuler::LoadedSoundCount() { return g_nLoaded; }
int KezoSoundRuler::FreeSourceCount() { return g_nFreeSourceCount; }
long KezoSoundRuler::SoundMemory() { return SampleSlot::LoadedBytes(); }

// A free id, one out of range or a service that is off yields -1 in every field; null pointers are
// skipped.
void KezoSoundRuler::GetChain(SoundId id, int* first, int* next, int* count) {
  SoundType r{-1, -1, -1};
  if (g_lpTables && id >= 0 && id < max_sounds) r = g_lpTables->types[id];
  if (first) *first = r.first;
  if (next) *next = r.next;
  if (count) *count = r.count;
}

void KezoSoundRuler::GetSourcePlacement(int source, int* attenuation, int* pan) {
  int a = 0, p = 0;
  if (g_lpTables && source >= 0 && source < max_sources) {
    a = g_lpTables->sources[source].Attenuation();
    p = g_lpTables->sources[source].Pan();
  }
  if (attenuation) *attenuation = a;
  if (pan) *pan = p;
}
