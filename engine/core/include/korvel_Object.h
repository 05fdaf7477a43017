// Engine objects: one tree under a root object, the class records of the engine
// classes and the registry that keeps them.
//
// Class records are static objects, registered when their library or program is
// loaded, in construction order, and never freed. Engine objects exist while the
// engine runs and are created with qelNEW (operator new with file and line in the
// diagnostic flavour, the plain one-argument form in the release flavour).
#pragma once
#include <cstddef>
#include <string>

#include "korvel_Diag.h"
#include "korvel_Memory.h"

class qelCObject;

// The build kind that class records of this code are built with: 'O' for the
// diagnostic flavour and the programs that link it, 'R' for the release flavour
// and its programs ('D' names a debug build). Each flavour of the library expects
// its own letter and warns about any other.
#if defined(QEL_DIAGNOSTIC)
#define qelBUILD_KIND 'O'
#else
#define qelBUILD_KIND 'R'
#endif

// The record of one engine class.
class QEL_API qelCClass {
 public:
  // One window message as the engine hands it to class window procedures.
  struct CExData {
    HWND m_hWnd;
    UINT m_uMessage;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_lResult;  // what the window procedure should return
    int m_bContinue;    // 1 on entry; a class procedure clears it to stop further handling
  };
  using WINPROC = void (*)(CExData* lpExData);

  // Stores the record and registers it (qelCManager::RegisterClassA).
  qelCClass(LPCSTR lpszName, DWORD dwObjectSize, qelCClass* lpBaseClass, WINPROC lpWinProc, char cBuildKind);
  qelCClass(const qelCClass&) = delete;
  qelCClass& operator=(const qelCClass&) = delete;

  LPCSTR GetName() const { return m_lpszName; }
  DWORD GetObjectSize() const { return m_dwObjectSize; }
  qelCClass* GetBaseClass() const { return m_lpBaseClass; }
  char GetBuildKind() const { return m_cBuildKind; }

  LPCSTR m_lpszName;
  DWORD m_dwObjectSize;
  qelCClass* m_lpBaseClass;    // null for the root class
  qelCClass* m_lpNextClass;    // registration order
  qelCClass* m_lpNextToQuit;   // quit chain: initialised classes, newest first
  int m_bInitialized;
  WINPROC m_lpWinProc;         // may be null
  char m_cBuildKind;           // as registered
};

// The engine's statics: readiness, the class registry and the root of the object tree.
class QEL_API qelCManager {
 public:
  static int m_bEngineReady;
  static qelCClass* m_lpFirstRegisteredClass;
  static qelCClass* m_lpLastRegisteredClass;
  static qelCClass* m_lpLastInitializedClass;  // head of the quit chain
  static qelCObject* m_lpNodeTreeTop;          // the root object

  // Appends the record to the registration list. A build kind other than the
  // library's and a name registered before are warned about in message boxes;
  // registration goes on.
  static void RegisterClassA(qelCClass* lpClass, char cBuildKind);
  // Initialises a class: logs "class %s initialized", sets m_bInitialized and puts
  // the class at the head of the quit chain.
  static void InitializeClass(qelCClass* lpClass);
  // The engine's handling of one window message (korvel_Engine.h): the start on
  // the creation message, the stop on the destruction message, and every other
  // message along the initialised classes.
  static void WindowProc(qelCClass::CExData* lpExData);
  // The stop work: de-initialises the classes newest first and reports the
  // objects left under the root (the root is deleted only when it has none).
  static void DeleteTree(qelCClass::CExData* lpExData);
};

// m_bEngineReady.
QEL_API int qelIsEngineInitialized();

#if defined(QEL_DIAGNOSTIC)
// Whether the pointer is a live engine object: its validation handle is live and
// stands for this very address. Never faults on a stale or wild pointer.
QEL_API int qeliIsValidObjectPointer(const qelCObject* lpObject);
#endif

// The root class of engine objects.
class QEL_API qelCObject {
 public:
  static constexpr DWORD OF_USERMASK = 0x00FFFFFF;     // the bits a class may use
  static constexpr DWORD OF_PRIVATEMASK = 0xFF000000;  // the engine's
  static constexpr DWORD OF_DYNAMICNAME = 0x80000000;  // the name is a copy owned by the object

  // Called per child with the running user value; returns the new value.
  using ENUMCALLBACK = LPARAM (*)(qelCObject* lpObject, LPARAM lValue);

  static qelCClass m_rtcqelCObject;

  qelCObject();
  // Links the object into the tree: the first object becomes the root; any other
  // goes to the front of its parent's children (the root's without a parent). The
  // name is kept, not copied ("UnnamedObject" for null).
  qelCObject(qelCObject* lpParent, LPCSTR lpszName);
  qelCObject(const qelCObject&) = delete;
  qelCObject& operator=(const qelCObject&) = delete;

  virtual qelCClass* GetClass() const;
  // Destroys the children first, then unlinks the object and releases its handle and name.
  virtual ~qelCObject();
  // Moves the child (with its subtree) to the front of this object's children.
  // Returns 1; 0 when the child is not a valid object or would become its own ancestor.
  virtual int InsertChild(qelCObject* lpChild);
  // Appends where the object was created.
  virtual void GetDetails(std::string& strText) const;

#if defined(QEL_DIAGNOSTIC)
  // A tracked block tagged with the creating line (kind 'A').
  static void* operator new(std::size_t nSize, LPCSTR lpszFile, int nLine);
  static void operator delete(void* lpObject, LPCSTR lpszFile, int nLine);
#else
  // A fixed tracked block.
  static void* operator new(std::size_t nSize);
#endif
  static void operator delete(void* lpObject);

  void SetFlag(DWORD dwMask);
  void ClearFlag(DWORD dwMask);
  void ToggleFlag(DWORD dwMask);
  int IsFlag(DWORD dwMask) const { return (m_dwOFlags & dwMask) == dwMask; }
  int IsFlagClear(DWORD dwMask) const { return (m_dwOFlags & dwMask) == 0; }
  int IsAnyFlag(DWORD dwMask) const { return (m_dwOFlags & dwMask) != 0; }
  int IsAnyFlagClear(DWORD dwMask) const { return (m_dwOFlags & dwMask) != dwMask; }
  DWORD GetFlags(DWORD dwMask) const;

  qelCObject* GetParent() const { return m_lpOParent; }
  qelCObject* GetChild() const { return m_lpOChild; }
  qelCObject* GetNext() const { return m_lpONext; }
  qelCObject* GetPrevious() const { return m_lpOPrevious; }
  // The children in list order (newest first); returns the last value.
  LPARAM EnumChilds(ENUMCALLBACK lpCallback, LPARAM lValue);

  LPCSTR GetName() const { return m_lpszOName; }
  // Stores a copy owned by the object and returns it.
  LPCSTR SetName(LPCSTR lpszName);

  int IsKindOf(const qelCClass* lpClass) const;
  static int IsKindOf(const qelCClass* lpClass, const qelCObject* lpObject);
  // Checks that the object is of the class; returns the object in every case.
  static qelCObject* CastCheck(const qelCClass* lpClass, qelCObject* lpObject);

 protected:
  // Lets a class window procedure initialise another class during the engine start.
  static void InitClassAfter(qelCClass* lpClass, qelCClass::CExData* lpExData);

  qelCObject* m_lpOParent;
  qelCObject* m_lpOChild;
  qelCObject* m_lpONext;
  qelCObject* m_lpOPrevious;
  LPCSTR m_lpszOName;
  DWORD m_dwOFlags;
  qelHANDLE m_hOValidation;  // (number << 16) | index in the engine's handle table

 private:
  void ChangeFlags(DWORD dwNewFlags);
  void Unlink();
  void LinkFirstUnder(qelCObject* lpParent);
  // The validity test behind qeliIsValidObjectPointer, which the release flavour
  // keeps for its own sound fallbacks without exporting the diagnostic name.
  static int IsLiveObject(const qelCObject* lpObject);

#if defined(QEL_DIAGNOSTIC)
  friend int qeliIsValidObjectPointer(const qelCObject* lpObject);
#endif
};

// The same walk as qelCObject::EnumChilds over the root's children; the value
// unchanged when there is no root.
QEL_API LPARAM qelForAllObjects(qelCObject::ENUMCALLBACK lpCallback, LPARAM lValue);

// Creates an engine object tagged with the calling line: qelNEW CMine (lpParent, "name").
#if defined(QEL_DIAGNOSTIC)
#define qelNEW new (__FILE__, __LINE__)
#else
#define qelNEW new
#endif

// Run-time class records. In the class: qelDECLARE_CLASS (CMine) (leaves the access
// public); in one source file: qelIMPLEMENT_CLASS (CMine, CBase, lpWinProc or nullptr).
#define qelRUNTIME_CLASS(ClassName) (&ClassName::m_rtc##ClassName)
#define qelDECLARE_CLASS(ClassName)     \
 public:                               \
  static qelCClass m_rtc##ClassName;   \
  qelCClass* GetClass() const override;
#define qelIMPLEMENT_CLASS(ClassName, BaseClassName, lpWinProc)                                  \
  qelCClass ClassName::m_rtc##ClassName(#ClassName, static_cast<DWORD>(sizeof(ClassName)),       \
                                        qelRUNTIME_CLASS(BaseClassName), (lpWinProc), qelBUILD_KIND); \
  qelCClass* ClassName::GetClass() const { return qelRUNTIME_CLASS(ClassName); }
#define qelIS_KIND_OF(ClassName, lpObject) qelCObject::IsKindOf(qelRUNTIME_CLASS(ClassName), (lpObject))
#define qelCAST(ClassName, lpObject) \
  static_cast<ClassName*>(qelCObject::CastCheck(qelRUNTIME_CLASS(ClassName), (lpObject)))
