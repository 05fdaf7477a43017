// One message at a time over the play view for a number of ticks: a line-wrapped
// text in the bitmap font "sprKezoFonts", or one picture centred on the view. The texts
// know no game objects: SetText enters the run list through the hook the shell gives to
// SetRunListEntry (shell/draw_texts_runner.h), whose object's tick is Run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "korvel_Hash.h"
#include "texts/text_layout.h"

class Screen;
class Sprite;

class CDrawTexts {
 public:
  // Loads the font sprite, "Fonts.ini" and "LettersCode".
  CDrawTexts();
  ~CDrawTexts();
  CDrawTexts(const CDrawTexts&) = delete;
  CDrawTexts& operator=(const CDrawTexts&) = delete;

  // Reads the spacing from "Fonts.ini" and the characters from "LettersCode". Returns 0.
  int LoadFont();
  // The characters of a "LettersCode" file's bytes become the font's frames 0, 1, ...
  void SetLetters(const std::string& letters);
  // mode 1 lays the text out and shows it (or the picture, when one is given) for
  // duration ticks from the next Run; other modes show nothing.
  void SetText(int mode, std::string text, int duration, const Sprite* picture, int pictureFrame);
  // Visibility and the countdown of one tick. Returns 0.
  int Run();
  // Draws the message with the view's top-left corner at level point (x, y). Returns 0.
  int Draw(Screen& screen, int x, int y);
  // The next SetText enters the run list again; the message is hidden.
  void Reset();

  // How the object enters the run list.
  void SetRunListEntry(std::function<void(CDrawTexts*)> enter) { m_fnEnterRunList = std::move(enter); }

  // What is shown, for the heads-up display and tests.
  bool IsVisible() const { return m_fVisible != 0; }
  int Mode() const { return m_nMode; }
  const std::vector<frontend::Glyph>& Glyphs() const { return m_arrayGlyphs; }
  int Width() const { return m_nWidth; }
  const Sprite* Font() const { return m_lpFont; }
  const std::string& Letters() const { return m_strLetters; }
  // The frame of a character, or -1 when the font does not have it.
  int FrameOf(char c) const;

 private:
  void LayOut();

  qelHashU* m_hashLetters;                     // one byte -> its frame (int)
  std::string m_strLetters;                    // the characters in frame order, then '#'
  std::vector<frontend::Glyph> m_arrayGlyphs;  // one per character of the text
  std::string m_strText;
  int m_nMode = 0;      // 0 off, 1 or 2 on
  int m_nLength = 0;
  int m_nDuration = 0;  // ticks left
  int m_nWidth = 0;     // [Fonts] Width
  int m_fInRunList = 0;
  int m_fVisible = 0;
  int m_fPicture = 0;
  const Sprite* m_lpPicture = nullptr;  // not owned
  int m_nPictureFrame = 0;
  Sprite* m_lpFont = nullptr;  // owned
  std::function<void(CDrawTexts*)> m_fnEnterRunList;
};
