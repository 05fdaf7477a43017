#include "vidrane/video.h"

#include <vector>

#include "vidrane/screen.h"

int Video::max_frame_rate = 0;
int Video::upside_down = 0;
int Video::m_low_detail = 0;

int Video::low_detail_level() { return m_low_detail; }

void Video::set_low_detail_level(int level) { m_low_detail = level; }

Screen* Video::get_screen() {
  static std::vector<std::uint32_t> memory(Screen::mem_required(width, height, height) / 4 + 1);
  static Screen screen;
  if (!screen.ready()) screen.init(memory.data(), width, height, width, height);
  return &screen;
}
