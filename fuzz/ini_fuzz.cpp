// Ini reader: any bytes as an ini text, then every getter on every label read.
#include <cstdint>
#include <string>

#include "korvel_Ini.h"

namespace {

// A label is section, separator and key joined; cutting it at its last separator
// gives a section and key that join to the same label.
void LookUp(qelCIni& ini, const std::string& label) {
  const std::size_t cut = label.rfind(ini.GetSeparator());
  if (cut == std::string::npos) return;
  const std::string section = label.substr(0, cut), key = label.substr(cut + 1);
  const char* s = section.c_str();
  const char* k = key.c_str();
  BOOL found = 0;
  volatile std::size_t sink = ini.GetString(s, k, "", &found).size();
  volatile long number = ini.GetInt(s, k, 0) + ini.Exists(s, k);
  volatile float real = ini.GetFloat(s, k, 0.0f);
  (void)number;
  (void)real;
  long values[8];
  DWORD count = 8;
  ini.GetIntSerie(s, k, values, &count);
  count = 0;
  ini.GetIntSerie(s, k, nullptr, &count);
  POINT pt;
  RECT rc;
  CRgn rgn;
  sink = sink + ini.GetPoint(s, k, &pt) + ini.GetRect(s, k, &rc);
  if (ini.GetRgn(s, k, &rgn)) sink = sink + rgn.PtInRegion(0, 0);
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  qelCIni ini;
  if (!ini.OpenFromMemory("fuzz.ini", data, static_cast<DWORD>(size))) return 0;
  const auto* labels = ini.m_Data.m_lpLabelArray;
  int looked = 0;
  for (DWORD i = 0; labels && i < labels->m_dwSize && looked < 64; ++i) {
    if (!labels->m_lpData[i].m_lpszLabel) continue;
    LookUp(ini, labels->m_lpData[i].m_lpszLabel);
    ++looked;
  }
  return 0;
}
