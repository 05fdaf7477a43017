// Numbers read from the game's ini files: a value outside its range would cost memory or
// time in proportion to itself (a table or a loop sized by it), or make the game
// unplayable (a speed past a tile a tick, a NaN position), so each is held to a range,
// with one log line naming the file, the section, the key, the value read and the one taken.
#pragma once

class qelCIni;

// The value of [section] key in the ini file (named file in the log), fallback when it is
// missing or no number ("abc", "nan"); held to low .. high.
long BoundedIniInt(qelCIni& ini, const char* file, const char* section, const char* key, long fallback, long low,
                   long high);

// The same for a number with a fraction: held to low .. high; a value that is not a
// number (NaN, text) gives fallback.
double BoundedIniFloat(qelCIni& ini, const char* file, const char* section, const char* key, double fallback,
                       double low, double high);

// A kind's shadow size, [section] ShadowSize of "Stwory.ini": held to low .. 200 pixels
// (low 1 for the kinds that ask for a shadow).
int StworyShadowSize(qelCIni& ini, const char* section, int fallback, int low = 0);
