// The variable name list: entry k holds the name of variable k, as a string
// allocated with new[] by the table reader.
#pragma once

#include "vars/chunked_list.h"

// A stored name has at most 255 characters, so this holds any lookup.
const int kNameBufferSize = 256;

CChunkedList& VariableNames();

// Copies the name of variable `number` into buffer, or "VAR<number>" when
// the list holds none.
void LookupVariableName(char* buffer, int number);

// Releases every stored string; the entries themselves stay.
void FreeVariableNames();
