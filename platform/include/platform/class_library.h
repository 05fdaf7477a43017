// The class library's root object and exception classes, as far as engine
// classes derive from them: run-time class records, auto-deleting exceptions and
// the error box.
#pragma once
#include "platform/api.h"
#include "platform/msgbox.h"
#include "platform/win_types.h"

struct PLATFORM_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  const CRuntimeClass* m_pBaseClass;

  // True for this class and every class it derives from.
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

class PLATFORM_API CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
};

class PLATFORM_API CException : public CObject {
 public:
  // autoDelete: the object was made with new and Delete may destroy it.
  explicit CException(BOOL autoDelete = 1) : m_bAutoDelete(autoDelete) {}
  const CRuntimeClass* GetRuntimeClass() const override;

  // What a catcher calls when done: destroys auto-delete objects, leaves others alone.
  void Delete();

  // The exception's text, cut to maxError - 1 characters; false when there is none.
  virtual BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const;
  // The error box with that text ("No error message is available." without one);
  // returns the box's result.
  virtual int ReportError(UINT type = win::MB_OK, UINT messageId = 0);

  static const CRuntimeClass classCException;

 protected:
  BOOL m_bAutoDelete;
};
