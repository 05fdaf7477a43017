// Demo recording: the input word of every recorded game step, written at the end of a level
// to "demo%d.dm" in the private temporary folder (the working folder when that cannot be
// opened). The file, little-endian, no header and no padding:
//   L (16 bits), the level's name (L bytes, no terminator), N (32 bits), N input words.
// Recording runs while g_fDemoRecord is set; the game sets it only on request.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int kDemoWords = 16000;  // input words one demo holds
inline constexpr int kDemoCount = 10;     // demo numbers 1 to 10

extern int g_fDemoRecord;  // [0] record the steps of this level and write them when it ends
extern int g_nDemoNumber;  // [1] the demo being recorded or played (1 to 10)
extern int g_fDemoPlay;    // [0] a recorded demo drives the game steps
extern int g_nNumberOfFrame;  // [0] frames drawn while a demo is recorded or played
// The level a played demo was recorded on: when not empty, the next level load takes the
// level of this name instead of the map's choice, and empties it.
inline constexpr int kDemoLevelNameSize = 20;
extern char g_szDemoLevelName[kDemoLevelNameSize];

// Clears g_nTickCount and g_nInputWord and (re)creates the buffers, all 0.
void InitDemo();
void FreeDemoBuffers();
// Stores the current step's input word at step g_nTickCount while recording (steps past
// the buffer's end are dropped).
void RecordDemoStep();
// At a level switch or a return to the map: while recording, the steps taken become the
// current demo's length, the file is written and recording stops; g_nTickCount = 0.
void SaveDemoAtLevelEnd(const char* levelName);
// Stores a demo length (steps) for demo n (1 to 10); kept within the buffer.
void SetDemoLength(int n, int steps);
// The steps of demo n, 0 for a number that is not one of 1 to 10.
int DemoLength(int n);
// The input-word buffer (kDemoWords words), or null before InitDemo.
std::int32_t* DemoWords();
// Writes demo n of the level named levelName into folder (the private temporary folder
// when empty), else into the working folder. The path written, or "" when neither opens.
std::string WriteDemo(int n, const char* levelName, const std::string& folder = std::string());
