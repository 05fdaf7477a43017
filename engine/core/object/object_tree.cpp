// The object tree: every live object below the root with its details, for the
// diagnostics' dialog and for the log.
#include <cstdio>
#include <string>
#include <vector>

#include "korvel_Diag.h"
#include "korvel_ObjectTree.h"
#include "platform/diag_dialogs.h"

namespace {

// One raw log line: written as it is, with no kind, place or count.
void RawLine(const std::string& text) {
#if defined(QEL_DIAGNOSTIC)
  qelCDiag::Create(qelSID(__FILE__, 0, QEL_FILE_DATE, 'I')).WriteToLog("%s", text.c_str());
#else
  // The release log ends every line itself.
  std::string line = text;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  qeliReleaseWriteToLog("%s", line.c_str());
#endif
}

LPARAM CountChild(qelCObject*, LPARAM lCount) { return lCount + 1; }

// The object's details, one raw line per line; the lines after the first empty one
// (what the object says of itself) indented by two blanks.
LPARAM DumpChild(qelCObject* lpObject, LPARAM lCount) {
  std::string strText;
  qelGetObjectDetails(lpObject, strText);
  bool bIndent = false;
  std::size_t nStart = 0;
  while (nStart < strText.size()) {
    std::size_t nEnd = strText.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = strText.size();
    const std::string strLine = strText.substr(nStart, nEnd - nStart);
    RawLine((bIndent && !strLine.empty() ? "  " : "") + strLine + "\n");
    if (strLine.empty()) bIndent = true;
    nStart = nEnd + 1;
  }
  return lpObject->EnumChilds(DumpChild, lCount + 1);
}

struct AddContext {
  std::vector<qelSObjectTreeRow>* lpRows;
  int nDepth;
};

LPARAM AddChild(qelCObject* lpObject, LPARAM lContext) {
  auto* lpAdd = reinterpret_cast<AddContext*>(lContext);
  qelSObjectTreeRow row{lpAdd->nDepth, lpObject->GetName() ? lpObject->GetName() : "", ""};
  qelGetObjectDetails(lpObject, row.strDetails);
  lpAdd->lpRows->push_back(std::move(row));
  AddContext below{lpAdd->lpRows, lpAdd->nDepth + 1};
  lpObject->EnumChilds(AddChild, reinterpret_cast<LPARAM>(&below));
  return lContext;
}

}  // namespace

void qelGetObjectDetails(const qelCObject* lpObject, std::string& strText) {
  if (!lpObject) return;
  const qelCClass* lpClass = lpObject->GetClass();
  const LPARAM lChildren = const_cast<qelCObject*>(lpObject)->EnumChilds(CountChild, 0);
  char szHead[64];
  std::snprintf(szHead, sizeof szHead, " (%u bytes, %ld childs)\n",
                static_cast<unsigned>(lpClass ? lpClass->GetObjectSize() : 0), static_cast<long>(lChildren));
  strText += lpObject->GetName() ? lpObject->GetName() : "";
  strText += szHead;
  for (; lpClass; lpClass = lpClass->GetBaseClass()) {
    strText += ": ";
    strText += lpClass->GetName();
    strText += "\n";
  }
  strText += "\n";
  lpObject->GetDetails(strText);
}

int FillObjectTree(std::vector<qelSObjectTreeRow>* lpRows, int bDump) {
  if (bDump) {
    RawLine("\n----- Dumping all objects -----\n\n");
    const LPARAM lCount = qelForAllObjects(DumpChild, 0);
    char szEnd[64];
    std::snprintf(szEnd, sizeof szEnd, "----- %u objects found -----\n\n", static_cast<unsigned>(lCount));
    RawLine(szEnd);
    return 1;
  }
  if (!lpRows) return 1;
  AddContext top{lpRows, 0};
  qelForAllObjects(AddChild, reinterpret_cast<LPARAM>(&top));
  return 1;
}

int qelDlgObjectTree() {
  std::vector<qelSObjectTreeRow> rows;
  FillObjectTree(&rows, 0);
  std::vector<plat::ObjectTreeItem> items;
  items.reserve(rows.size());
  for (qelSObjectTreeRow& row : rows) items.push_back({row.nDepth, std::move(row.strName), std::move(row.strDetails)});
  const int nEnd = plat::ShowObjectTreeDialog(items, [] { FillObjectTree(nullptr, 1); });
  if (nEnd == plat::kDialogUnavailable) FillObjectTree(nullptr, 1);
  return nEnd;
}
