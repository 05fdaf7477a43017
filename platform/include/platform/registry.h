// Registry stand-in: a per-user file of keys and typed values.
//
// The file is $ZEMBRA_REGISTRY when that is set, else
// $XDG_CONFIG_HOME/zembra/registry (~/.config when XDG_CONFIG_HOME is unset).
// Every change is written at once, atomically (temporary file and rename);
// a change made by another process is seen at the next call.
// Key paths and value names are matched without regard to case.
// A value whose line in the file cannot be read as its kind (a dword that is no number or
// lies outside 0..4294967295, broken text or hex, another tool's kind) is said once on
// stderr and reads as type REG_NONE with the text after its '=' as data; its line is
// written back as it stands until the value is set or deleted.
// Lines for one value whose names differ only in case: the last is the value, said once on
// stderr; every line is written back as it stands until the value is set to something
// else or deleted, which is said with the lines that go. Setting a value to what it holds
// already changes nothing, in the file neither.
// Each of these lines goes to stderr, and to the reporter a program installs
// (SetRegistryReporter: the engine's log).
#pragma once
#include "platform/api.h"
#include <string>

#include "platform/win_types.h"

struct HKEY__;
using HKEY = HKEY__*;

namespace win PLATFORM_API {

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003});

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_WRITE_FAULT = 29;

// Opens or creates every missing key along the path. disposition may be null.
LONG RegCreateKeyEx(HKEY parent, LPCSTR subKey, DWORD access, HKEY* result, DWORD* disposition);
LONG RegOpenKeyEx(HKEY parent, LPCSTR subKey, DWORD access, HKEY* result);
// A handle that is not open (closed already, or never opened) is refused with
// ERROR_INVALID_HANDLE, and so is every later use of a closed handle.
LONG RegCloseKey(HKEY key);
// Text values are returned with their terminating zero. A buffer that is too
// small gets nothing: ERROR_MORE_DATA with *size set to what is needed.
// data may be null to ask for the type and size only.
LONG RegQueryValueEx(HKEY key, LPCSTR name, DWORD* type, BYTE* data, DWORD* size);
// Text values are always stored terminated, whether or not the caller's bytes were.
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, LPCSTR name);
// Deletes a key that has no sub keys.
LONG RegDeleteKey(HKEY parent, LPCSTR subKey);
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize);
LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* type, BYTE* data,
                  DWORD* dataSize);

}  // namespace win

namespace plat PLATFORM_API {
// The file in use (for messages and tests).
std::string RegistryFile();

// Hears each line the registry says on stderr (without "registry: " and the line's end),
// after the call that said it has given the registry back, so that it may use the registry
// itself. Setting one returns the one it replaces.
using RegistryReporter = void (*)(const char* text);
RegistryReporter SetRegistryReporter(RegistryReporter reporter);
}  // namespace plat
