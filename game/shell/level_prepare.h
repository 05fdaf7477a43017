// The one-time edit of a level's object records right after the level is read from its
// file and before any manager sees it: hidden sprites, chest contents, the start entrance,
// the markers of each device's ring, power-up and food kinds, flyers' routes, and the
// objects already taken for good.
#pragma once
#include <set>
#include <string>

class Level;
struct Lobject;
struct DeletedObjElement;

// The sprites "SpritesInfo.ini" lists as never displayed ("Sprajty.Nigdy.Nie.Wyswietlane",
// keys "0", "1", ... up to the first missing one); empty, after a report, without the file.
std::set<std::string> ReadNeverDisplayedSprites();

// Edits the level's records in place. taken: the taken-objects list (up to its first
// record of level 0 and object 0, at most takenCount records). Reads fLevelNext, g_nLevel
// and g_nEntrance; sets the start point, g_nSecretsTotal (0), g_nScrollPieces, and
// advances g_nPreparedObjects for every reserved record it fills.
void PrepareLevelRecords(Level& level, const std::set<std::string>& neverDisplayed, const DeletedObjElement* taken,
                         int takenCount);

// Reserved records and rings, shared by the passes of the preparation.
namespace level_prep {

// Type names are matched as the level matches them: without regard to case.
bool EqualsIgnoringCase(const char* a, const char* b);
// A lift, special lift, merry-go-round, receiver or teleport: a device with a marker ring.
bool IsRingDevice(const char* typeName);
// Reports bad level data: the failed check (diagnostic build) and an error line.
void Report(const char* condition, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The number of the next reserved record, or 0 when the level's reserve does not hold
// count more of them (reported). Does not advance g_nPreparedObjects.
int NextReserved(Level& level, int count);
// Changes the record's type to the named one, keeping bits 0-1, 14 and 15 of its type word.
void SetType(Level& level, Lobject& record, const char* type);
// Fills chests of 20 and 10 coins from the reserve and stacks pre-linked contents.
void FillChests(Level& level);
// Walks a device's ring and turns its plain markers into the device's own marker type.
void MarkRing(Level& level, int device);
// Route markers, figure and speed of a flyer.
void PrepareFlyer(Level& level, int flyer);

}  // namespace level_prep
