#include "dialect/dialect.h"

#include "dialect/description.h"

const char* DialectName(Dialect dialect) { return Describe(dialect).name; }

bool LowersNames(Dialect dialect) { return Describe(dialect).capitalNames; }
