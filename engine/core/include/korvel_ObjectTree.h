// The object tree: the live objects for the diagnostics' dialog and the log.
#pragma once
#include <string>
#include <vector>

#include "korvel_Object.h"

// One object as the object tree lists it: its depth below the root (0 for the root's
// children), its name and its details.
struct qelSObjectTreeRow {
  int nDepth;
  std::string strName;
  std::string strDetails;
};

// Appends the object's name, " (", its class's object size, " bytes, ", its number of
// direct children, " childs)" and a line feed; then ": " and the class name, one line
// for the object's class and each base class up the chain; an empty line; and what
// the object's GetDetails appends.
QEL_API void qelGetObjectDetails(const qelCObject* lpObject, std::string& strText);
// With bDump set: the details of every object below the root into the log as raw lines
// between a heading and the count of objects (lpRows is not used). Otherwise every
// object below the root into lpRows, depth first. Returns 1.
QEL_API int FillObjectTree(std::vector<qelSObjectTreeRow>* lpRows, int bDump);
// The object tree dialog, filled once as it opens; the end code (2 for Cancel), or
// -2 when no dialog can be shown (the tree is then dumped to the log instead).
QEL_API int qelDlgObjectTree();
