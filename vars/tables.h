// Module vars/: the variable name list and the reader of the variable name
// and value tables. Uses context/, program/ and stream/.
//
// Reads the variable name table (program/name_table.h) into the variable
// name list and walks the variable value table (program/value_table.h).
// Names that are empty, unprintable, too long or repeated become
// "VAR<number>"; only a repeat is reported, in the listing. Where labels
// have a namespace of their own (Turbo Basic), a label's name repeats only
// a label's, a variable's only a variable's: "# H" and "H=1" are two
// entries, both named H. Arrays lose
// the "(" their names end with and strings gain a missing "$", so that
// the code listing prints them as typed.
#pragma once

#include <cstdint>

#include "context/findings.h"
#include "context/listing.h"
#include "context/messages.h"
#include "stream/genfile.h"
#include "vars/names.h"

// Where the tables go: the names into `names`, the dump (in full output)
// and the repeat reports into `listing`; an unknown type is noted as damage.
struct VariableSinks {
  CChunkedList& names;
  CListing& listing;
  CMessages& messages;
  bool fullOutput;
  CFindings* findings = nullptr;  // when set, told each entry and each repeated name
  // Labels apart from variables: a name is a label's when a value entry of
  // a label's or a procedure's type has its number.
  bool labelsApart = false;
};

// 1 when done; 0 when a name cannot be stored for lack of memory.
int ReadVariables(CGenFile& stream, uint16_t vntStart, uint16_t vntLength, uint16_t vvtStart,
                  uint16_t variableCount, const VariableSinks& sinks);
