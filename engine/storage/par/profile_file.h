// Private-profile files: a reader and a writer of "[section]" and "key=value" lines
// that change nothing else of the file.
#pragma once
#include <string>

#include "korvel_Base.h"

namespace qel_profile {

// Longest value handed back; a longer one is cut.
constexpr std::size_t kMaxValue = 65535;

// The entry's value: blanks around it and one pair of matching quotes (" or ')
// around it dropped, at most kMaxValue characters. Sections and keys match without
// regard to case; the first section and the first entry of a name count; lines that
// begin with ';' are comments. false when the section or the entry is missing.
bool FindEntry(const std::string& strContent, LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue);

// Sets the entry to the value: an entry that is there is replaced in its line, a new
// one follows the section's last entry, a missing section is added at the end. A null
// value removes the entry; a null key removes the whole section. Texts that would
// break the layout are refused (false, content unchanged): a line break anywhere, a
// section with ']', a key with '=' or one that is empty, begins with '[' or ';' or
// has blanks around it. The content's line ends (LF or CR LF) are kept.
bool EditEntry(std::string& strContent, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue);

// The same on a file: false when it cannot be read. A missing file is created by a
// write that adds something; a file whose content does not change is not rewritten.
bool ReadEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue);
bool WriteEntry(const std::string& strPath, LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue);

}  // namespace qel_profile
