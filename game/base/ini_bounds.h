// Numbers read from the game's ini files that size a table or a loop: a value outside its
// range would cost memory or time in proportion to itself, so it is held to the range,
// with one log line naming the file, the section and the key.
#pragma once

class qelCIni;

// The value of [section] key in the ini file (named file in the log), fallback when it is
// missing; held to low .. high.
long BoundedIniInt(qelCIni& ini, const char* file, const char* section, const char* key, long fallback, long low,
                   long high);
