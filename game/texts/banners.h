// The banner texts: a table of texts by label, read once a run from the text file
// "Banners".
#pragma once
#include <string>

#include "korvel_Hash.h"

class CBanners {
 public:
  CBanners();
  ~CBanners();
  CBanners(const CBanners&) = delete;
  CBanners& operator=(const CBanners&) = delete;

  // Reads "Banners" through the system-services library; a missing file leaves the
  // table as it is. Returns 0.
  int Load();
  // Reads the records of bytes in the file's format (Load's work without the file).
  void LoadFromBytes(const std::string& bytes);
  // Deletes every entry. Returns 0.
  int RemoveAll();

  // The text of a label; false when the table has none.
  bool Find(const std::string& label, std::string& text) const;
  // The text of a label with its "%s" replaced by subject; the label itself (and the
  // subject after it) when the table has none.
  std::string Text(const std::string& label, const std::string& subject = "") const;
  DWORD Size() const { return qelHashUSize(m_hashBanners); }

 private:
  void Store(const std::string& key, const std::string& value);

  qelHashU* m_hashBanners;  // label with its zero byte -> text with its zero byte
  int m_nKeyUnit;           // bytes per stored key character
  int m_nValueUnit;         // bytes per stored value character
};
