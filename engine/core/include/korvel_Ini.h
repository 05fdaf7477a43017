// The ini reader: a whole file is read at once into a table of labels (section,
// separator and key joined, compared without case) and a store of value texts,
// and values are looked up as text, numbers, series, points, rectangles and regions.
//
// Syntax, line by line: carriage returns are dropped; ';' and '#' start a comment
// that runs to the end of the line; a byte 0x1A or 0 ends the text; spaces and tabs
// around a line are dropped. "[Name]" starts a section (the name taken as it is);
// any other line is "key = value" (both trimmed; a line without '=' is all key; an
// empty value reads "1"). Keys before the first section have the empty section.
// The first of two equal labels is kept.
#pragma once
#include <string>

#include "korvel_Array.h"
#include "korvel_DataStack.h"
#include "korvel_Diag.h"
#include "platform/geometry.h"
#include "platform/region.h"

class QEL_API qelCIni {
 public:
  explicit qelCIni(char chSeparator = '.', char chAssignment = '=', char chOpenSection = '[',
                   char chCloseSection = ']');
  // Two readers never share their tables.
  qelCIni(const qelCIni&) = delete;
  qelCIni& operator=(const qelCIni&) = delete;

  // Reads the named file (backslashes and any case of letters allowed); 1 when it was
  // read. A file that cannot be read shows its error box and gives 0 with no labels.
  int Open(LPCSTR lpszFileName);
  // The same for ini text already in memory; lpszName names the label table.
  int OpenFromMemory(LPCSTR lpszName, const void* lpData, DWORD dwSize);
  // Drops all labels and values.
  void Close();

  // The stored value text, or null when absent; valid until the next Open or Close.
  // A null section is the empty one; a null key leaves the label ending in the separator.
  LPCSTR _GetString(LPCSTR lpszSection, LPCSTR lpszKey);

  virtual std::string GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault,
                                BOOL* pbFound = nullptr);
  // "0x" or "0X" before hexadecimal digits, else a decimal number cut toward zero;
  // text that does not start a number gives 0. Results stay within 32 bits.
  virtual long GetInt(LPCSTR lpszSection, LPCSTR lpszKey, long lDefault, BOOL* pbFound = nullptr);
  virtual float GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float fDefault, BOOL* pbFound = nullptr);
  virtual int Exists(LPCSTR lpszSection, LPCSTR lpszKey);
  // Declared after the lookups, which keep the first places in the table of virtual operations.
  virtual ~qelCIni();

  // Numbers separated by ',', '(', ')', spaces and tabs, each rounded to the nearest
  // whole number (halves upward); the series ends at the first piece that is not
  // wholly a number, or when *pdwCount values are stored. A null plValues only
  // counts. 1 and the count in *pdwCount, or 0 (count unchanged) when absent.
  int GetIntSerie(LPCSTR lpszSection, LPCSTR lpszKey, long* plValues, DWORD* pdwCount);
  // The first 2 values as x, y; 0 (point unchanged) with fewer.
  int GetPoint(LPCSTR lpszSection, LPCSTR lpszKey, POINT* lpPoint);
  // The first 4 values as left, top, right, bottom; 0 (rectangle unchanged) with fewer.
  int GetRect(LPCSTR lpszSection, LPCSTR lpszKey, RECT* lpRect);
  // A polygon of x, y pairs (at least 3 points, an even count), filled alternately.
  int GetRgn(LPCSTR lpszSection, LPCSTR lpszKey, CRgn* lpRgn);

  char GetSeparator() const { return m_chSeparator; }

  char m_chOpenSection;
  char m_chCloseSection;
  char m_chAssignment;
  char m_chSeparator;
  qelCHashArray<unsigned long> m_Data;
  qelCDataStack m_DataStack;

 private:
  void NewLabelTable(LPCSTR lpszName);
  int ParseText(LPCSTR lpszText);
  std::string MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey) const;
};
