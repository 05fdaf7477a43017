// The parameter store: six devices asked in order of precedence.
#include <cstring>

#include "korvel_Par.h"
#include "korvel_String.h"
#include "par_checks.h"
#include "par_names.h"

namespace {
// Answers for one parameter out of a row of devices, walked by id from CMDLINE to DEFAULTS. A read
// goes through AskReadable and stops at the first device marked READ that has the value; a write
// is offered to each device marked WRITE. Both record the devices that took part in
// m_szLastOperDevices, so even a lookup changes the store. The store owns its devices and deletes
// them when they are replaced or when it ends.
const char kNoDevice[] = "NO DEVICE";
}

// The global names must be stored before this runs, as qeliParInit does, because the ini path is
// built from them. m_Devices starts zeroed, so RegisterDevice can delete the old content of a slot
// that was not filled yet.
qelCPar::qelCPar() : m_Devices{} {
  SetFlag(READWRITE);
  qelCHECK_TEXT(g_szParApplicationName[0] != 0, "(int)strlen(szApplicationName)>0",
                "Length of the application's name must be greater than zero", qelMsgAssertionFailed);
  qelCHECK_TEXT(g_szParApplicationSubname[0] != 0, "(int)strlen(szApplicationVersion)>0",
                "Length of the application's subname must be greater than zero", qelMsgAssertionFailed);
  // The id decides the precedence, not the order of these calls.
  RegisterDevice(new qelCParCode(qelCCodeParameter::CP_OVERRIDE), OVERRIDES, "Code overrides");
  RegisterDevice(new qelCParCode(qelCCodeParameter::CP_DEFAULT), DEFAULTS, "Code defaults");
  RegisterDevice(new qelCParEnv, ENVIRONMENT, "Envirnoment");
  RegisterDevice(new qelCParReg, REGISTRY, "Registry");
  // With the sub-name "default" and the name "demo" this gives "default\demo.ini". The 0 passed
  // with it lets the file be missing without a report.
  std::string ini = qelString("%s\\%s.ini", g_szParApplicationSubname, g_szParApplicationName);
  RegisterDevice(new qelCParIni(ini.c_str(), 0), INIFILE, "INI file");
  // The program's own name is cut off first, or it would be read as a parameter: from "demo" in
  // quotes followed by video\width=640, just the second word is left for the device.
  std::string tail = qeliParCommandLineTail(qeliParCommandLine().c_str());
  RegisterDevice(new qelCParCmd(tail.c_str()), CMDLINE, "Command line");
}

qelCPar::~qelCPar() {
  for (qelCParBase*& device : m_Devices) {
    delete device;
    device = nullptr;
  }
}

void qelCPar::RegisterDevice(qelCParBase* pDevice, int nDeviceId, LPCSTR lpszDeviceName) {
  bool ok = qeliPARCHECK(pDevice != nullptr, "pDevice!=0", nullptr, qelMsgInvalidParameter);
  // The check stands before "&& ok", so it runs and can report even when an earlier one has
  // failed.
  ok = qeliPARCHECK(nDeviceId > _FIRST_DEVICE && nDeviceId < _LAST_DEVICE,
                    "nDeviceId>_FIRST_DEVICE&&nDeviceId<_LAST_DEVICE", nullptr, qelMsgInvalidParameter) &&
       ok;
  ok = qeliPARCHECK(lpszDeviceName != nullptr, "lpszDeviceName!=0", nullptr, qelMsgInvalidParameter) && ok;
  // A null name was counted as a failure just above; it passes here so that it is not
  // dereferenced.
  ok = qeliPARCHECK(!lpszDeviceName || *lpszDeviceName, "(int)strlen(lpszDeviceName)>0", nullptr,
                    qelMsgInvalidParameter) &&
       ok;
  if (!ok) {
    delete pDevice;  // the store owns what it is given, even what it cannot keep
    return;
  }
  delete m_Devices[nDeviceId];
  m_Devices[nDeviceId] = pDevice;
  m_DeviceNames[nDeviceId] = lpszDeviceName;
}

// The store keeps ownership: the pointer holds until that device is replaced or the store is
// deleted.
qelCParBase* qelCPar::GetDevice(int nDeviceId) const {
  if (!qeliPARCHECK(nDeviceId > _FIRST_DEVICE && nDeviceId < _LAST_DEVICE,
                    "nDeviceId>_FIRST_DEVICE&&nDeviceId<_LAST_DEVICE", qelMsgInvalidParameter,
                    qelMsgAssertionFailed))
    return nullptr;
  return m_Devices[nDeviceId];
}

// Called by the getters without a default. It reports in diagnostic builds and does nothing in
// others; the getter still returns its empty or zero value.
void qelCPar::ClaimNoParam(LPCSTR lpszSection, LPCSTR lpszKey) {
#if defined(QEL_DIAGNOSTIC)
  std::string desc = qelString("There is no value under %s\\%s key in parameters", lpszSection ? lpszSection : "",
                               lpszKey ? lpszKey : "");
  qelCHECK_TEXT(false, "0", desc.c_str(), qelMsgAssertionFailed);
#else
  (void)lpszSection, (void)lpszKey;
#endif
}

// ---- Reading: the first readable device that has the value ----

bool qelCPar::AskReadable(const std::function<bool(qelCParBase*)>& ask) {
  m_szLastOperDevices.clear();
  for (int id = CMDLINE; id <= DEFAULTS; ++id) {
    qelCParBase* device = m_Devices[id];
    if (!device || !device->IsFlag(READ)) continue;
    if (ask(device)) {
      // A successful read leaves one device name with a line feed; a read without a result leaves
      // kNoDevice, which has none.
      m_szLastOperDevices = m_DeviceNames[id] + "\n";
      return true;
    }
  }
  m_szLastOperDevices = kNoDevice;
  return false;
}

std::string qelCPar::GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault, int* lpfFound) {
  std::string value = lpszDefault ? lpszDefault : "";
  const bool found = AskReadable([&](qelCParBase* device) {
    int have = 0;
    std::string text = device->GetString(lpszSection, lpszKey, lpszDefault, &have);
    // The device's text is taken over just when it reports a find. Otherwise the caller's default
    // stays in place while the next device is asked.
    if (have) value = std::move(text);
    return have != 0;
  });
  if (lpfFound) *lpfFound = found;
  return value;
}

LONG qelCPar::GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound) {
  LONG value = nDefault;
  const bool found = AskReadable([&](qelCParBase* device) {
    int have = 0;
    LONG number = device->GetInt(lpszSection, lpszKey, nDefault, &have);
    if (have) value = number;
    return have != 0;
  });
  if (lpfFound) *lpfFound = found;
  return value;
}

float qelCPar::GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound) {
  float value = flDefault;
  const bool found = AskReadable([&](qelCParBase* device) {
    int have = 0;
    float number = device->GetFloat(lpszSection, lpszKey, flDefault, &have);
    if (have) value = number;
    return have != 0;
  });
  if (lpfFound) *lpfFound = found;
  return value;
}

int qelCPar::GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) {
  // The caller's size is the room in lpbDest on entry and the number of bytes on return, so it is
  // saved before a device can change it.
  const DWORD capacity = lpdwSize ? *lpdwSize : 0;
  DWORD size = 0;
  const bool found = AskReadable([&](qelCParBase* device) {
    // Reset for each device, because one that failed may have altered size. With room for 64
    // bytes, the second device is again offered 64.
    size = capacity;
    return device->GetBinary(lpszSection, lpszKey, lpbDest, lpdwSize ? &size : nullptr) != 0;
  });
  // A caller that finds nothing gets the size 0, not its own capacity back.
  if (lpdwSize) *lpdwSize = found ? size : 0;
  return found ? 1 : 0;
}

// Goes through AskReadable like the getters, so it also replaces the record of the last operation.
int qelCPar::Exists(LPCSTR lpszSection, LPCSTR lpszKey) {
  return AskReadable([&](qelCParBase* device) { return device->Exists(lpszSection, lpszKey) != 0; }) ? 1 : 0;
}

// The found flag, not the text, decides about the report, so a stored empty text that a device
// reports as found is not claimed as missing.
std::string qelCPar::GetString(LPCSTR lpszSection, LPCSTR lpszKey) {
  int found = 0;
  std::string value = GetString(lpszSection, lpszKey, "", &found);
  if (!found) ClaimNoParam(lpszSection, lpszKey);
  return value;
}

LONG qelCPar::GetInt(LPCSTR lpszSection, LPCSTR lpszKey) {
  int found = 0;
  // A stored 0 and a missing value both return 0; the flag is what separates them here.
  LONG value = GetInt(lpszSection, lpszKey, 0, &found);
  if (!found) ClaimNoParam(lpszSection, lpszKey);
  return value;
}

float qelCPar::GetFloat(LPCSTR lpszSection, LPCSTR lpszKey) {
  int found = 0;
  float value = GetFloat(lpszSection, lpszKey, 0.0f, &found);
  if (!found) ClaimNoParam(lpszSection, lpszKey);
  return value;
}

// ---- Writing: every writable device; the result does not depend on them ----

int qelCPar::SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  // The result is 1 even if no device took the value; m_szLastOperDevices tells which ones did,
  // and is empty if none did. WRITE is tested first, so the setter of a read-only device is not
  // called.
  m_szLastOperDevices.clear();
  for (int id = CMDLINE; id <= DEFAULTS; ++id)
    if (m_Devices[id] && m_Devices[id]->IsFlag(WRITE) && m_Devices[id]->SetString(lpszSection, lpszKey, lpszValue))
      m_szLastOperDevices += m_DeviceNames[id] + "\n";
  return 1;
}

int qelCPar::SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) {
  // A write does not decide what the next read returns: if the command line holds
  // "video\width=640", reads still give 640, because that device is asked first and is not
  // writable.
  m_szLastOperDevices.clear();
  for (int id = CMDLINE; id <= DEFAULTS; ++id)
    if (m_Devices[id] && m_Devices[id]->IsFlag(WRITE) && m_Devices[id]->SetInt(lpszSection, lpszKey, nValue))
      m_szLastOperDevices += m_DeviceNames[id] + "\n";
  return 1;
}

int qelCPar::SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) {
  m_szLastOperDevices.clear();
  for (int id = CMDLINE; id <= DEFAULTS; ++id)
    if (m_Devices[id] && m_Devices[id]->IsFlag(WRITE) && m_Devices[id]->SetFloat(lpszSection, lpszKey, flValue))
      m_szLastOperDevices += m_DeviceNames[id] + "\n";
  return 1;
}

int qelCPar::SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) {
  // The devices get the same source and size one after another, and a failure in one does not keep
  // the rest from being tried.
  m_szLastOperDevices.clear();
  for (int id = CMDLINE; id <= DEFAULTS; ++id)
    if (m_Devices[id] && m_Devices[id]->IsFlag(WRITE) &&
        m_Devices[id]->SetBinary(lpszSection, lpszKey, lpbSource, dwSize))
      m_szLastOperDevices += m_DeviceNames[id] + "\n";
  return 1;
}
