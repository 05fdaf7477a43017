// One placed object of a level: the 32-byte record that the game reads and writes in place.
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct VIDRANE_API Lobject {
  std::int32_t x;        // level pixels
  std::int32_t y;        // level pixels, growing downwards
  std::uint16_t sprite;  // number of the level's own sprite; 0 none
  std::uint16_t frame;   // frame of that sprite
  std::uint16_t type;    // bits 2-13 type number, bit 14 variant, bit 15 active
  std::uint16_t status;  // state word, per kind (bit 15: hidden in a container)
  std::uint16_t param2;  // second parameter word, per kind
  std::uint16_t param;   // parameter word, per kind (bits 8-11: the aux nibble)
  struct User {
    std::int16_t short1;
    std::int16_t short2;
  } user;                // per-kind counters and values: read through the accessors below
                         // as the kind reads them, signed or unsigned
  std::uint16_t extra;   // per kind
  std::uint16_t view;    // bit 15: the level does not draw the record
  std::uint16_t link;    // number of the next record of a chain or ring; 0 none
  std::uint16_t spare;   // unused, kept as read

  static constexpr std::uint16_t type_active = 0x8000;
  static constexpr std::uint16_t type_variant = 0x4000;
  static constexpr std::uint16_t view_hidden = 0x8000;
  static constexpr int max_type = 0xfff;

  // The type word of a type number with the active and variant bits.
  static constexpr std::uint16_t type_word(int number, bool active = true, bool variant = false) {
    return static_cast<std::uint16_t>(((number & max_type) << 2) | (active ? type_active : 0) |
                                      (variant ? type_variant : 0));
  }
  int type_number() const { return (type >> 2) & max_type; }
  bool is_active() const { return (type & type_active) != 0; }
  bool is_hidden() const { return (view & view_hidden) != 0; }

  // The user words as signed or as unsigned 16-bit values; the bits are the same.
  std::int16_t user_signed1() const { return user.short1; }
  std::int16_t user_signed2() const { return user.short2; }
  std::uint16_t user_word1() const { return static_cast<std::uint16_t>(user.short1); }
  std::uint16_t user_word2() const { return static_cast<std::uint16_t>(user.short2); }
  void set_user_word1(std::uint16_t w) { user.short1 = static_cast<std::int16_t>(w); }
  void set_user_word2(std::uint16_t w) { user.short2 = static_cast<std::int16_t>(w); }
};

static_assert(sizeof(Lobject) == 32, "a level record is 32 bytes");
static_assert(std::is_standard_layout_v<Lobject> && std::is_trivially_copyable_v<Lobject>);
static_assert(offsetof(Lobject, x) == 0 && offsetof(Lobject, y) == 4);
static_assert(offsetof(Lobject, sprite) == 8 && offsetof(Lobject, frame) == 10);
static_assert(offsetof(Lobject, type) == 12 && offsetof(Lobject, status) == 14);
static_assert(offsetof(Lobject, param2) == 16 && offsetof(Lobject, param) == 18);
static_assert(offsetof(Lobject, user) == 20 && offsetof(Lobject, extra) == 24);
static_assert(offsetof(Lobject, view) == 26 && offsetof(Lobject, link) == 28);
static_assert(offsetof(Lobject, spare) == 30);
