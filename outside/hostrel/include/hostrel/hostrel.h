// The outside system-services library: raw files, keyboard, joystick, mouse and
// the tick timer. Every operation is static.
#pragma once
#include "hostrel/api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Raw files by name, one open at a time. A program may plug in a source that is
// asked first (the game's mounted data volumes); the disk comes second, with
// backslashes taken as folder separators and names matched without regard to case.
class HOSTREL_API File {
 public:
  // Fills data with the whole file and returns true, or returns false when the
  // source does not have the name.
  using Source = bool (*)(const char* name, std::vector<unsigned char>& data);
  static void set_source(Source source);

  // Non-zero when a file of that name can be opened.
  static int specified(const char* name);
  // Opens the file for reading (mode 1) and returns a non-zero entry, or 0 when it
  // cannot be opened. An open file is closed first.
  static int open(const char* name, int mode);
  // Reads up to bytes bytes in order; returns how many were read: fewer at the end,
  // 0 once the end is reached or when no file is open.
  static int read(void* buffer, int bytes);
  static void close();
};

// Keyboard. Codes (documented in docs/formats.md, "Key codes"): 76 left, 82 right,
// 85 up, 68 down arrows; 94 jump (Alt); 64 punch (Ctrl); 32 Space; 69 Enter;
// 27 Escape; 2 F2 (detail toggle); 10 F10 (release request); letters and digits by
// their upper-case character code.
class HOSTREL_API Kbd {
 public:
  static int is(int code);      // non-zero while held
  static int press(int code);   // the same as is
  static int struck(int code);  // non-zero once for each stroke since the last query of the code
};

// Joystick and game controller. Input numbers: 0 none; 1 to 32 the buttons 0 to 31
// of the device; 33 left, 34 right, 35 up, 36 down (stick, hat or pad). Joystick -1
// means any device.
class HOSTREL_API Joy {
 public:
  static int is(int joystick, int input);
  static int press(int joystick, int input);
  static int struck(int joystick, int input);
};

// Mouse, in view pixels (the 320 by 200 view, whatever the window's size).
class HOSTREL_API Mouse {
 public:
  static void get_xy(int* x, int* y);
  static void goto_xy(int x, int y);
  static int struck(int button);  // 1 left, 2 middle, 4 right: once per click
  // The video output tells where the view lies in the window: view pixel (vx, vy)
  // is at window point (x0 + vx * scale, y0 + vy * scale).
  static void set_view(double x0, double y0, double scale);
};

// The tick timer.
class HOSTREL_API Eem {
 public:
  // Starts it. The rate comes from $ZEMBRA_TICK_RATE (ticks a second, default
  // 35); $ZEMBRA_TICK_MODE=every-read makes every read report a due tick, so headless
  // runs are deterministic and as fast as the machine allows.
  static void start();
  static void stop();
  // Non-zero when a logic tick is due (each due tick is reported once).
  static int read();
  static int rate();
  static void set_rate(int ticksPerSecond);
  static void set_every_read(bool on);
};
