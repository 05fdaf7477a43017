// Demo recording: the input word of every recorded game step, written at the end of a level
// to "demo%d.dm" in the private temporary folder (the working folder when that cannot be
// opened). The file, little-endian, no header and no padding:
//   L (16 bits), the level's name (L bytes, no terminator), N (32 bits), N input words.
// The buffers and the demo number are members of the application object (CKezoApp::InitDemo
// and the operations beside it, shell/demo_record.cpp). Recording runs while g_fDemoRecord
// is set; the game sets it only on request.
#pragma once

inline constexpr int kDemoWords = 16000;  // input words one demo holds
inline constexpr int kDemoCount = 10;     // demo numbers 1 to 10

extern int g_fDemoRecord;     // [0] record the steps of this level and write them when it ends
extern int g_nNumberOfFrame;  // [0] frames drawn while a demo is recorded or played
// The level a played demo was recorded on: when not empty, the next level load takes the
// level of this name instead of the map's choice, and empties it.
inline constexpr int kDemoLevelNameSize = 20;
extern char g_szDemoLevelName[kDemoLevelNameSize];
