#include "shell/draw_texts_runner.h"

#include <memory>

#include "texts/draw_texts.h"

namespace {

std::unique_ptr<CDrawTextsRunner> g_runner;

}  // namespace

CDrawTextsRunner::CDrawTextsRunner(CDrawTexts& texts) : m_texts(texts) {}

int CDrawTextsRunner::Run(Cmanager*, Cmanager*) { return m_texts.Run(); }

void HookDrawTextsToRunList(CDrawTexts& texts) {
  g_runner = std::make_unique<CDrawTextsRunner>(texts);
  CDrawTextsRunner* runner = g_runner.get();
  // Priority 0 at the origin with the font's first frame; an ordinary entry, emptied with
  // the run list at every level load and restart (Reset lets SetText enter it again).
  texts.SetRunListEntry([runner](CDrawTexts* self) {
    CTheGame::WpiszSieDoRun(0, 0, 0, const_cast<Sprite*>(self->Font()), 0, runner, 0);
  });
}

void DropDrawTextsRunner() { g_runner.reset(); }
