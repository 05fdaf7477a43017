// CDrawTexts: the text service that shows one text or picture over the level. Its stand-in
// shows nothing.
#pragma once

class Screen;

class CDrawTexts {
 public:
  void Reset() {}
  void Draw(Screen* /*screen*/, int /*x*/, int /*y*/) {}
};
