/*
 * Turns launch.ini text into optional labels and program paths, and keeps the install folder and
 * slider position in a registry key. GameKey opens that key once and holds the handle until it is
 * destroyed; its reads and its write test the handle first, so an absent key gives a default,
 * nullopt or false. ParseLaunchIni joins folder and program name directly, so the folder must
 * already end in a separator, as the result of InstallDir does.
 */
#include "launch_settings.h"

#include <vector>

namespace launcher {

std::optional<std::string_view> FindValueAfterEquals(std::string_view text, char c) {
  const size_t at = text.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return text.substr(at + 1);
}

namespace {
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask drops the length bits of the lead byte. For C3 A9 it is 0x1F, leaving 3, and the
    // second byte makes 3 * 64 + 0x29 = 0xE9.
    unsigned code = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and numbers past Unicode are no UTF-8.
    static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}
}  // namespace

std::string TextAsUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  std::string utf8;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      utf8 += ch;
    } else {
      // A Latin-1 byte is its own code point, at most 0xFF, so two bytes are enough: E9 becomes C3
      // A9.
      utf8 += static_cast<char>(0xC0 | c >> 6);
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

LaunchIni ParseLaunchIni(std::string_view text, const std::optional<std::string>& installDir) {
  LaunchIni ini;
  struct Key {
    const char* name;
    std::optional<std::string>* target;
    bool program;
  };
  // Each name includes its '=', so "ExeLeft =" with a space does not match.
  const Key keys[] = {
      {"StartButtonLabel=", &ini.startLabel, false},      {"QuitButtonLabel=", &ini.quitLabel, false},
      {"TrackBarLabelLeft=", &ini.trackLabel[0], false},  {"TrackBarLabelCenter=", &ini.trackLabel[1], false},
      {"TrackBarLabelRight=", &ini.trackLabel[2], false}, {"ExeLeft=", &ini.exe[0], true},
      {"ExeCenter=", &ini.exe[1], true},                  {"ExeRight=", &ini.exe[2], true},
  };
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find_first_of("\r\n", pos);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    for (const Key& key : keys) {
      const std::string_view name = key.name;
      if (line.substr(0, name.size()) != name) continue;
      if (key.program && !installDir) continue;
      // The matched name contains '=', so a value is always found here; "ExeLeft=a=b" gives "a=b".
      const std::string value(*FindValueAfterEquals(line, '='));
      *key.target = key.program ? *installDir + value : value;
    }
    if (end == std::string_view::npos) break;
    // Skips the whole run of CR and LF, which covers CR LF pairs and blank lines alike.
    pos = text.find_first_not_of("\r\n", end);
    if (pos == std::string_view::npos) break;
  }
  return ini;
}

GameKey::GameKey() {
  HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kPath, win::KEY_READ | win::KEY_WRITE, &key) == win::ERROR_SUCCESS)
    m_key = key;
}

GameKey::~GameKey() {
  if (m_key) win::RegCloseKey(m_key);
}

std::optional<std::string> GameKey::InstallDir() const {
  if (!m_key) return std::nullopt;
  DWORD type = 0, size = 0;
  // The null buffer asks only for the type and size; the second query fetches the text.
  if (win::RegQueryValueEx(m_key, "InstallDir", &type, nullptr, &size) != win::ERROR_SUCCESS || type != win::REG_SZ)
    return std::nullopt;
  // One byte more than asked, so the text ends inside the buffer whatever was stored.
  std::vector<BYTE> buffer(size + 1, 0);
  if (win::RegQueryValueEx(m_key, "InstallDir", &type, buffer.data(), &size) != win::ERROR_SUCCESS)
    return std::nullopt;
  std::string folder(reinterpret_cast<const char*>(buffer.data()));
  if (folder.empty()) return std::nullopt;
  // Either separator counts as present, so "C:\Games" becomes "C:\Games/" and "C:\Games\" stays.
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

DWORD GameKey::ExeStart() const {
  DWORD type = 0, value = 0, size = sizeof value;
  if (!m_key ||
      win::RegQueryValueEx(m_key, "ExeStart", &type, reinterpret_cast<BYTE*>(&value), &size) != win::ERROR_SUCCESS ||
      type != win::REG_DWORD || size != sizeof value)
    return kDefaultPosition;
  return value;
}

bool GameKey::StoreExeStart(int position) const {
  const DWORD value = static_cast<DWORD>(position);
  return m_key && win::RegSetValueEx(m_key, "ExeStart", win::REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                     sizeof value) == win::ERROR_SUCCESS;
}

int ClampPosition(DWORD stored) {
  // Read as signed, 0xFFFFFFFF is -1 and gives 0, while 7 gives 2.
  const LONG signedValue = static_cast<LONG>(stored);
  if (signedValue < 0) return 0;
  if (signedValue >= kPositions) return kPositions - 1;
  return static_cast<int>(signedValue);
}

}  // namespace launcher
