// Layered parameters: one library-wide store that asks six devices in a fixed
// order (command line, environment, code overrides, registry, ini file, code
// defaults), the devices themselves, code parameter declarations and the
// parameter exception.
//
// A parameter is addressed by a section and a key. Devices that hold text keep
// every type in one text form:
//   string  the text itself
//   integer "%d"; read back from "0x"/"0X" hexadecimal, else from a decimal number
//           in floating-point notation truncated toward zero ("abc" reads as 0)
//   float   "%f"; read back like integers, keeping the fraction
//   binary  "0x%02x " for each byte; read back from a list of numbers in the
//           integer form, separated by commas, blanks, tabs or line feeds
//           (";" and "#" start comments)
// Results are 1 (success, found) and 0 unless said otherwise. Failed argument
// checks and data that cannot be converted are reported through the engine's
// check-failure report; after "go on" a device behaves as if it had nothing.
//
// Where things live on this system:
// - Application name and sub-name: the name is the program's file name without
//   extension; the sub-name is "default". A program gives both with
//   qelAPPLICATION("Name", "SubName") at file scope in one of its sources; the
//   library looks the text "Name\SubName" up when it is loaded and splits it at
//   the first backslash: nothing after it gives the sub-name "default", an empty
//   name gives the program's file name.
// - Registry: HKEY_CURRENT_USER "Software\quenvar\<name>\<sub-name>", one key for
//   each section, one value for each key (the registry stand-in's file).
// - Ini file: "<sub-name>\<name>.ini". A relative ini name is taken relative to the
//   per-user configuration folder ($XDG_CONFIG_HOME/zembra/, ~/.config/zembra/
//   when unset), an absolute one as it stands; backslashes separate folders. The
//   store's ini device uses the file only when it exists when the library is
//   loaded, and never creates it.
// - Command line: the words the process was started with, read as one command
//   line with the program first, and every word that holds a blank, a tab or a
//   double quote quoted. Syntax of one parameter: [section\]key[=value]; without
//   a section the parameter is in the section "default", without a value it is 1.
// - Environment: the variable named "section\key".
#pragma once
#include <functional>
#include <string>

#include "korvel_Diag.h"
#include "platform/class_library.h"
#include "platform/registry.h"

// ---- The exception of the parameter module ----
// Nothing in the engine throws it; it is offered to users of the library.
class QEL_API qelCParException : public CException {
 public:
  enum { _FIRST = 0, UNSPECIFIED = 1, CANNOTOPENINIFILE = 2, _LAST = 3 };

  explicit qelCParException(unsigned nCause);
  const CRuntimeClass* GetRuntimeClass() const override;
  // The cause's message, cut to nMaxError - 1 characters and terminated; always 1.
  // The help context is left alone.
  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  static const CRuntimeClass classqelCParException;

  unsigned m_cause;
};

// ---- Device base ----
class QEL_API qelCParBase {
 public:
  enum { READ = 1, WRITE = 2, READWRITE = 3 };

  qelCParBase() : m_dwFlags(0) {}
  virtual ~qelCParBase();

  // The value and *lpfFound = 1, or the default and *lpfFound = 0 (lpfFound may be null).
  virtual std::string GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault,
                                int* lpfFound = nullptr) = 0;
  virtual LONG GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound = nullptr) = 0;
  virtual float GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound = nullptr) = 0;
  // *lpdwSize: the buffer's capacity on entry, the number of bytes stored on success.
  virtual int GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) = 0;
  virtual int SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) = 0;
  virtual int SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) = 0;
  virtual int SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) = 0;
  virtual int SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) = 0;
  virtual int Exists(LPCSTR lpszSection, LPCSTR lpszKey) = 0;

 protected:
  void SetFlag(DWORD dwFlags) { m_dwFlags |= dwFlags; }
  int IsFlag(DWORD dwFlags) const { return (m_dwFlags & dwFlags) == dwFlags; }

  // Text to value. An empty text converts to no number and no byte list.
  static int AuxFormatToString(LPCSTR lpszSrc, std::string& strDest);
  static int AuxFormatToInteger(LPCSTR lpszSrc, LONG* lpnDest);
  static int AuxFormatToFloat(LPCSTR lpszSrc, float* lpflDest);
  // 0 when the text holds more numbers than *lpdwSize; *lpdwSize is then left as it
  // was (bytes converted before may already stand in the buffer).
  static int AuxFormatToBinary(LPCSTR lpszSrc, void* lpbDest, DWORD* lpdwSize);
  // Value to text; the binary form is appended.
  static int StringToAuxFormat(LPCSTR lpszSrc, std::string& strDest);
  static int IntegerToAuxFormat(LONG nSrc, std::string& strDest);
  static int FloatToAuxFormat(float flSrc, std::string& strDest);
  static int BinaryToAuxFormat(const void* lpbSrc, DWORD dwSize, std::string& strDest);

  // The reading steps that every text-holding device shares, once the device has
  // looked its raw text up (fHave: whether it was there). lpszDevice names the
  // device in the data-type report ("ENVIRONMENT" ...).
  static std::string TextToString(int fHave, const std::string& strRaw, LPCSTR lpszSection,
                                  LPCSTR lpszKey, LPCSTR lpszDefault, int* lpfFound, LPCSTR lpszDevice);
  static LONG TextToInt(int fHave, const std::string& strRaw, LPCSTR lpszSection, LPCSTR lpszKey,
                        LONG nDefault, int* lpfFound, LPCSTR lpszDevice);
  static float TextToFloat(int fHave, const std::string& strRaw, LPCSTR lpszSection, LPCSTR lpszKey,
                           float flDefault, int* lpfFound, LPCSTR lpszDevice);
  static int TextToBinary(int fHave, const std::string& strRaw, LPCSTR lpszSection, LPCSTR lpszKey,
                          void* lpbDest, DWORD* lpdwSize, LPCSTR lpszDevice);
  // The buffer and size pointer of a binary read are given (reported when not).
  static int CheckBinaryArgs(const void* lpbDest, const DWORD* lpdwSize);
  // The report of a value that cannot be given as the type asked for ("INTEGER" ...).
  static void ReportDataType(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDevice, LPCSTR lpszType);
  // What a setter of a read-only device does: reports and gives 0.
  static int RefuseWrite();

  DWORD m_dwFlags;

  friend class qelCPar;
};

// ---- Devices that hold their values as text ----
// The reads over the device's own check of the section and key and its look-up of the
// raw text; the writes are refused (a device that can be written gives its own).
class QEL_API qelCParTextDevice : public qelCParBase {
 public:
  std::string GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault,
                        int* lpfFound = nullptr) override;
  LONG GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound = nullptr) override;
  float GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound = nullptr) override;
  int GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) override;
  int SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) override;
  int SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) override;
  int SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) override;
  int SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) override;
  int Exists(LPCSTR lpszSection, LPCSTR lpszKey) override;

  // 0 when the operation cannot go on (each device accepts its own forms).
  virtual int CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const = 0;
  // The raw text under an accepted section and key; 0 when there is none.
  virtual int FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) = 0;

 protected:
  // The name in the data-type report ("ENVIRONMENT" ...); a text that lives as long.
  explicit qelCParTextDevice(LPCSTR lpszDeviceName) : m_lpszDeviceName(lpszDeviceName) {}

  LPCSTR m_lpszDeviceName;
};

// ---- Command line (read only) ----
class QEL_API qelCParCmd : public qelCParTextDevice {
 public:
  enum { PARAMS_NUMBER = 32 };
  struct CDataStruct {
    std::string m_szSectAndKey;  // section, backslash, key
    std::string m_szValue;
  };

  // The command line less the program name. At most 32 parameters are kept.
  explicit qelCParCmd(LPCSTR lpszCmdLine);
  ~qelCParCmd() override;
  // The token array is owned: a copy would free it twice.
  qelCParCmd(const qelCParCmd&) = delete;
  qelCParCmd& operator=(const qelCParCmd&) = delete;

  // The command line holds no binary values: always 0.
  int GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) override;

  // "default\key" for a missing or empty section, else "section\key".
  static std::string MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey);
  // The value of the first parameter with that label (letter case ignored).
  int FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) override;
  // The key must be a non-empty text (any section, a missing one is "default").
  int CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const override;

 protected:
  CDataStruct m_Data[PARAMS_NUMBER];
  int m_nDataSize;
  LPSTR* m_lplpszParameters;
};

// ---- Environment (read only): the variable "section\key" ----
class QEL_API qelCParEnv : public qelCParTextDevice {
 public:
  qelCParEnv();

  static std::string MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey);
  // The section must be given, the key must be a non-empty text.
  int CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const override;
  // The variable's text; 0 when it is not set.
  int FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) override;
};

// ---- Code parameters ----
// A parameter value declared in the source as a static object. All declarations of
// the process form one list, newest first, so a later declaration of the same
// section, key and type hides an earlier one. The texts are not copied: they must
// live as long as the declaration (string literals do). Declarations are never
// removed from the list.
class QEL_API qelCCodeParameter {
 public:
  enum : DWORD { CP_DEFAULT = 0, CP_OVERRIDE = 1 };

  // Without a value text the number's text (at most 28 significant digits) is the value.
#if defined(QEL_DIAGNOSTIC)
  qelCCodeParameter(LPCSTR lpszSection, LPCSTR lpszName, LPCSTR lpszValue, double dValue, DWORD dwType,
                    qelSID idWhere);
#else
  qelCCodeParameter(LPCSTR lpszSection, LPCSTR lpszName, LPCSTR lpszValue, double dValue, DWORD dwType);
#endif
  // A copy carries the same section, name, value and type but is no declaration:
  // it is not in the list, and assignment leaves the target's place in the list alone.
  qelCCodeParameter(const qelCCodeParameter& other);
  qelCCodeParameter& operator=(const qelCCodeParameter& other);

  // The newest declaration for null, else the one declared before lpPrevious; null at the end.
  static const qelCCodeParameter* Walk(const qelCCodeParameter* lpPrevious);
  // 1 when every character is a letter, a digit or '_' (an empty text passes).
  static int IsValidIdentifier(LPCSTR lpszText);

  LPCSTR GetSection() const { return m_lpszSection; }
  LPCSTR GetName() const { return m_lpszName; }
  LPCSTR GetValue() const { return m_lpszValue; }
  DWORD GetType() const { return m_dwType; }

  char m_chBuffer[32];
  LPCSTR m_lpszSection;
  LPCSTR m_lpszName;
  LPCSTR m_lpszValue;
  DWORD m_dwType;
#if defined(QEL_DIAGNOSTIC)
  qelSID m_idWhere;
#endif
  qelCCodeParameter* m_lpNext;

  static qelCCodeParameter* m_lpFirst;

 private:
  void CopyFrom(const qelCCodeParameter& other);
};

// Declares a code parameter at file scope with the calling line's source id:
//   qelCODEPARAMETER(audioParam, "Audio", "UseDirectX", nullptr, 0.0, qelCCodeParameter::CP_OVERRIDE);
#if defined(QEL_DIAGNOSTIC)
#define qelCODEPARAMETER(Variable, Section, Name, Value, Number, Type) \
  static qelCCodeParameter Variable((Section), (Name), (Value), (Number), (Type), qelHERE('I'))
#else
#define qelCODEPARAMETER(Variable, Section, Name, Value, Number, Type) \
  static qelCCodeParameter Variable((Section), (Name), (Value), (Number), (Type))
#endif

// The device over the code parameters of one type (read only).
class QEL_API qelCParCode : public qelCParTextDevice {
 public:
  explicit qelCParCode(int nCodeParType);

  // The section must be given, the key must be a non-empty text.
  int CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const override;
  // The value of the newest declaration of this device's type with that section and
  // name (letter case ignored).
  int FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) override;

  int m_nCodeParType;
};

// ---- Registry (read and write) ----
// Sections are keys below the application key (a missing or empty section is the
// application key itself); keys are value names. Strings and floats are text
// values (floats in "%f"), integers 32-bit numbers, binary values bytes.
class QEL_API qelCParReg : public qelCParTextDevice {
 public:
  // HKEY_CURRENT_USER "Software\quenvar\<name>\<sub-name>".
  qelCParReg();
  // The root must be one of the four predefined roots; the sub key may not begin with '\'.
  qelCParReg(HKEY hRootKey, LPCSTR lpszSubBaseKey);

  // Strings and floats are read as text; integers and binary values have types of their own.
  LONG GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound = nullptr) override;
  int GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) override;
  int SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) override;
  int SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) override;
  int SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) override;
  int SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) override;
  // 1 when a registry KEY "section\key" exists below the application key (not a value).
  int Exists(LPCSTR lpszSection, LPCSTR lpszKey) override;
  // Both: the value. Section only: the section's key. Neither: the application key
  // (when it has no sub keys). A key without a section is refused.
  virtual int Delete(LPCSTR lpszSection, LPCSTR lpszKey);

  int CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const override;
  // Opens (fOpenOnly) or creates the application key and the section; the section's
  // handle or null. UnlockSection closes both again.
  HKEY LockSection(LPCSTR lpszSection, int fOpenOnly);
  void UnlockSection(HKEY hSection);
  // A text value of fewer than 4096 bytes; strValue is empty when there is none.
  int FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) override;
  int _SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText);

  std::string m_szSubBaseKey;
  HKEY m_hRootKey;
  HKEY m_hSubBaseKey;
};

// ---- Ini file (read and write) ----
// Private-profile files: "[section]" lines and "key=value" entries; names match
// without regard to case, blanks around keys and values and one pair of quotes
// around a value are dropped when reading, lines that begin with ';' are comments.
// An entry with an empty value counts as missing.
class QEL_API qelCParIni : public qelCParTextDevice {
 public:
  // Read only, the file "<sub-name>\<name>" (no extension).
  explicit qelCParIni(int fMustExist = 1);
  // Read and write, the given file.
  qelCParIni(LPCSTR lpszFileName, int fMustExist);

  // Fixes where the file is read and written: each only when the file exists and can
  // be opened that way now. With fMustExist, finding neither is reported.
  void Initialize(LPCSTR lpszFileName, int fMustExist);

  int SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) override;
  int SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) override;
  int SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) override;
  int SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) override;
  // Removes the entry, or with no key the whole section.
  virtual int Delete(LPCSTR lpszSection, LPCSTR lpszKey);

  // The section must be given, the key must be a non-empty text.
  int CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const override;
  // The entry's text in the file read; an empty value counts as none.
  int FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) override;
  int _SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText);

  std::string m_szReadFileName;
  std::string m_szWriteFileName;
};

// ---- The store ----
class QEL_API qelCPar : public qelCParBase {
 public:
  // The number is the precedence: lower is asked first.
  enum DeviceId {
    _FIRST_DEVICE = 0,
    CMDLINE = 1,
    ENVIRONMENT = 2,
    OVERRIDES = 3,
    REGISTRY = 4,
    INIFILE = 5,
    DEFAULTS = 6,
    _LAST_DEVICE = 7
  };

  // Builds the six devices from the process's command line and the current
  // application name and sub-name.
  qelCPar();
  ~qelCPar() override;
  // The store owns its devices: a copy would delete them twice.
  qelCPar(const qelCPar&) = delete;
  qelCPar& operator=(const qelCPar&) = delete;

  // Reads take the first readable device that has the value.
  std::string GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault,
                        int* lpfFound = nullptr) override;
  LONG GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound = nullptr) override;
  float GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound = nullptr) override;
  // 0 with *lpdwSize = 0 when no device has a value that fits.
  int GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) override;
  // Writes go to every writable device; always 1.
  int SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) override;
  int SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) override;
  int SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) override;
  int SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) override;
  int Exists(LPCSTR lpszSection, LPCSTR lpszKey) override;

  // As above with the default "" / 0 / 0.0; a value that no device has is reported.
  virtual std::string GetString(LPCSTR lpszSection, LPCSTR lpszKey);
  virtual LONG GetInt(LPCSTR lpszSection, LPCSTR lpszKey);
  virtual float GetFloat(LPCSTR lpszSection, LPCSTR lpszKey);

  // The device with the id (1 to 6), or null.
  qelCParBase* GetDevice(int nDeviceId) const;
  // The name of the device that served the last read followed by a line feed,
  // the names of the devices that took the last write each followed by a line
  // feed, or "NO DEVICE" after a read that nobody served.
  std::string GetLastOperDevices() const { return m_szLastOperDevices; }

  // The library-wide store, built when the library is loaded.
  static qelCPar* Default();
  static std::string DefaultGetString(LPCSTR lpszSection, LPCSTR lpszKey);
  static LONG DefaultGetInt(LPCSTR lpszSection, LPCSTR lpszKey);
  static float DefaultGetFloat(LPCSTR lpszSection, LPCSTR lpszKey);
  static int DefaultGetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize);
  static int DefaultSetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue);
  static int DefaultSetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue);
  static int DefaultSetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue);
  static int DefaultSetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize);

  static std::string GetApplicationName();
  static std::string GetApplicationSubName();
  // Replaces both names (each a non-empty text, at most 1023 characters are kept).
  // Stores and devices built before keep the locations they made from the old names.
  static void Reinitialize(LPCSTR lpszApplicationName, LPCSTR lpszApplicationSubname);

 protected:
  void RegisterDevice(qelCParBase* pDevice, int nDeviceId, LPCSTR lpszDeviceName);
  // The report of a value that no device has.
  void ClaimNoParam(LPCSTR lpszSection, LPCSTR lpszKey);
  // Asks the readable devices in order of precedence until one answers true, and
  // records which one served (or "NO DEVICE").
  bool AskReadable(const std::function<bool(qelCParBase*)>& ask);

  qelCParBase* m_Devices[_LAST_DEVICE + 1];
  std::string m_DeviceNames[_LAST_DEVICE + 1];
  std::string m_szLastOperDevices;
};

// Names the program for the parameter store: at file scope, with string literals.
//   qelAPPLICATION("Tool", "Beta")  ->  name Tool, sub-name Beta
#define qelAPPLICATION(Name, SubName)                                                  \
  extern "C" __attribute__((visibility("default"))) const char* qeliApplicationInternalName() { \
    return Name "\\" SubName;                                                         \
  }

// ---- Internal helpers of the store, exported for its tests ----

// The process's command line: the program quoted, then each argument, quoted
// when it holds a blank, a tab or a double quote (inner quotes doubled); empty
// arguments are left out.
QEL_API std::string qeliParCommandLine();
// The command line less the program: after the closing quote when it begins with a
// quote, else after the first blank; empty without either.
QEL_API std::string qeliParCommandLineTail(LPCSTR lpszCommandLine);
// The name and sub-name that the text "Name\SubName" gives for the program file.
QEL_API void qeliParSplitApplicationName(LPCSTR lpszText, LPCSTR lpszProgramPath, std::string& strName,
                                         std::string& strSubName);
