/*
 * Shows one message at a time, either a text drawn glyph by glyph from a bitmap font or a single
 * picture. Loading the font fills a hash from byte to frame; SetText turns its string into frames
 * and positions through LayOut, and Draw only replays the stored glyphs. Run is the clock: it
 * alone raises the visible flag, so a new message stays hidden until the next Run and is dropped
 * once the countdown is found at zero.
 */
#include "texts/draw_texts.h"

#include <cstring>
#include <utility>

#include "hostrel/hostrel.h"
#include "korvel_Ini.h"
#include "texts/text_file_readers.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {
constexpr char kFontSprite[] = "sprKezoFonts";
constexpr char kFontIni[] = "Fonts.ini";
constexpr char kLettersFile[] = "LettersCode";
// Half of the 320 by 200 view, added to a picture's drawing point; text glyphs carry their own
// offsets and do not use it.
constexpr int kViewCentreX = 160;
constexpr int kViewCentreY = 100;
constexpr long kLargestFontAdvance = 64;
}  // namespace

CDrawTexts::CDrawTexts() : m_hashLetters(qelHashUCreate(0, 0, qelValDontCare, nullptr)), m_lpFont(new Sprite) {
  // The sprite loads before LoadFont, which may need the width of frame 0.
  if (!m_lpFont->load(kFontSprite)) qelLOG('E', "font sprite %s: %s", kFontSprite, m_lpFont->error());
  LoadFont();
}

CDrawTexts::~CDrawTexts() {
  delete m_lpFont;
  m_hashLetters = qelHashUDestroy(m_hashLetters);
}

int CDrawTexts::LoadFont() {
  {
    qelCIni ini('.', '=', '[', ']');
    const int opened = ini.Open(kFontIni);
    qelCHECK_TEXT(opened, "bOpen", "UWAGA! Nie da sie otworzyc pliku:  Fonts.ini", qelMsgAssertionFailed);
    BOOL found = 0;
    const long width = opened ? ini.GetInt("Fonts", "Width", 0, &found) : 0;
    m_nWidth = static_cast<int>(width);
    // A Width of 1 or 64 passes; 0, 65, a missing key or an unreadable file takes the fallback,
    // which is at least 1.
    if (!found || width < 1 || width > kLargestFontAdvance) {
      // Glyphs drawn on top of each other, or far apart, show no text: the font's own
      // width is the advance then.
      const Frame* first = m_lpFont->frame_at(0);
      m_nWidth = first && first->width > 0 ? first->width : 1;
      qelLOG('E', "%s %s; the font's width %d is the advance", kFontIni,
             !opened ? "cannot be read" : "has no [Fonts] Width of 1 to 64", m_nWidth);
    }
    ini.Close();
  }
  const int known = File::specified(kLettersFile);
  qelCHECK_TEXT(known, "File::specified(\"LettersCode\")", "No such File : LettersCode", qelMsgAssertionFailed);
  if (!known || !File::open(kLettersFile, 1)) return 0;
  bool ended = false;
  const std::string letters = frontend::ReadLettersCode(frontend::OpenFileSource(), &ended);
  File::close();
  if (!ended)
    qelLOG('E', "the text file %s is damaged (it ends before its end mark \"##\"); %u characters were read",
           kLettersFile, static_cast<unsigned>(letters.size()));
  SetLetters(letters);
  return 0;
}

void CDrawTexts::SetLetters(const std::string& letters) {
  // The closing '#' goes into the string only, so this string is one longer than the run of frames
  // hashed below.
  m_strLetters = letters + '#';
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const int frame = static_cast<int>(i);
    qelHashUSet(m_hashLetters, &letters[i], 1, &frame, sizeof frame);
  }
}

int CDrawTexts::FrameOf(char c) const {
  void* data = nullptr;
  DWORD bytes = 0;
  int frame = -1;
  // The size check comes before the copy, so an absent or differently sized entry leaves frame at
  // -1.
  if (qelHashUGet(m_hashLetters, &c, 1, &data, &bytes) && bytes == sizeof frame) std::memcpy(&frame, data, sizeof frame);
  return frame;
}

void CDrawTexts::LayOut() {
  std::vector<int> frames(m_strText.size());
  for (std::size_t i = 0; i < m_strText.size(); ++i) {
    // An unknown character keeps its slot with frame -1, so frames and text stay paired by index.
    frames[i] = FrameOf(m_strText[i]);
    qelCHECK_TEXT(frames[i] >= 0, "m_hashLetters.Exists(c)",
                  (std::string(1, m_strText[i]) + " : nie ma takiej litery w slowie kodujacym znaki").c_str(),
                  qelMsgAssertionFailed);
  }
  const Sprite* font = m_lpFont;
  // A left bound is subtracted from the pen step: with an advance of 10 and a next glyph whose
  // left bound is -3, the pen moves 13.
  frontend::TextLayoutFont layout{m_nWidth, font->bottom, [font](int frame) {
                                    const Frame* f = font->frame_at(frame);
                                    return f ? int{f->left} : 0;
                                  }};
  bool brokenAtStart = false;
  m_arrayGlyphs = frontend::LayOutText(m_strText, frames, layout, &brokenAtStart);
  qelCHECK_TEXT(!brokenAtStart, "iter", "Blad W Stringu - Banners", qelMsgAssertionFailed);
  (void)brokenAtStart;
}

void CDrawTexts::SetText(int mode, std::string text, int duration, const Sprite* picture, int pictureFrame) {
  m_nPictureFrame = pictureFrame;
  // The hook runs once, and not again until Reset clears the flag.
  if (!m_fInRunList) {
    if (m_fnEnterRunList) m_fnEnterRunList(this);
    m_fInRunList = 1;
  }
  m_nDuration = 0;
  m_fVisible = 0;
  m_strText = std::move(text);
  m_nMode = mode;
  // Taken from the member because text has been moved from.
  m_nLength = static_cast<int>(m_strText.size());
  m_fPicture = picture ? 1 : 0;
  m_lpPicture = picture;
  if (mode == 1) {
    // An empty text keeps the glyphs it had; none of them is drawn.
    if (m_nLength) LayOut();
    m_nDuration = duration;
  } else if (m_nLength) {
    // Frame -1 marks every character as not drawable. The countdown stays 0, so the next Run
    // switches mode 2 off too.
    m_arrayGlyphs.assign(static_cast<std::size_t>(m_nLength), frontend::Glyph{-1, 0.0, 0.0});
  }
}

int CDrawTexts::Run() {
  if (m_nMode == 0) {
    m_fVisible = 0;
  } else if (m_nMode == 1 || m_nMode == 2) {
    m_fVisible = 1;
    // Zero is tested before the decrement: a duration of 2 is visible for two Runs, and the third
    // switches the message off.
    if (m_nDuration == 0) {
      m_nMode = 0;
      m_fVisible = 0;
      m_fPicture = 0;
      m_lpPicture = nullptr;
    } else {
      --m_nDuration;
    }
  }
  return 0;
}

int CDrawTexts::Draw(Screen& screen, int x, int y) {
  if (!m_fVisible) return 0;
  if (m_fPicture) {
    if (m_lpPicture && m_lpPicture->frame_at(m_nPictureFrame))
      screen.draw(x + kViewCentreX, y + kViewCentreY, *m_lpPicture, m_nPictureFrame, 0, 0);
    return 0;
  }
  // After an empty text the old glyphs are still stored, and the length of 0 keeps them from being
  // drawn.
  const int count = m_nLength < static_cast<int>(m_arrayGlyphs.size()) ? m_nLength : static_cast<int>(m_arrayGlyphs.size());
  for (int i = 0; i < count; ++i) {
    const frontend::Glyph& g = m_arrayGlyphs[i];
    if (!m_lpFont->frame_at(g.nFrame)) continue;  // a character the font does not have
    screen.draw(static_cast<int>(x + g.dX), static_cast<int>(y + g.dY), *m_lpFont, g.nFrame, 0, 0);
  }
  return 0;
}

// The mode and countdown are kept, so a Run before the next SetText can raise the visible flag
// again.
void CDrawTexts::Reset() {
  m_fInRunList = 0;
  m_fVisible = 0;
  m_fPicture = 0;
}
