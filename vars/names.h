// The variable name list: entry k holds the name of variable k, as a string
// allocated with new[] by the table reader. The run owns one and hands it
// to whatever looks names up.
#pragma once

#include "vars/chunked_list.h"

// A stored name has at most 255 characters, so this holds any lookup.
const int kNameBufferSize = 256;

// Copies the name of variable `number` into buffer, or "VAR<number>" when
// the list holds none.
void LookupVariableName(const CChunkedList& names, char* buffer, int number);

// Releases every stored string; the entries themselves stay.
void FreeVariableNames(CChunkedList& names);

// A name list that releases its strings when it goes.
class CVariableNames : public CChunkedList {
 public:
  CVariableNames() {}
  ~CVariableNames() { FreeVariableNames(*this); }
};
