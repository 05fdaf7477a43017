// Checked access to a level's records for the objects that walk rings of linked records
// (lifts, receivers, merry-go-rounds): a number outside the level is reported once per
// level and the caller gets null, so that bad level data skips the object, never crashes.
#pragma once

struct Lobject;
class Level;
class Sprite;

namespace level_records {

// Record n of the level, or null (reported, with who) for no level or a number outside
// 1 .. size - 1.
Lobject* At(Level* level, int n, const char* who);
// The level's sprite that the record names; null without a level.
Sprite* SpriteOf(Level* level, const Lobject& record);
// The record's type is the named one (a name the level does not define matches nothing).
bool IsType(const Level* level, const Lobject& record, const char* typeName);

}  // namespace level_records
