#include "dialect/tokens.h"

#include "dialect/description.h"

bool IsConstantToken(Dialect dialect, int token) {
  return token == kNumber || (token == kHexNumber && Describe(dialect).hexConstants);
}

bool HasExtensionByte(Dialect dialect, int token) { return token == Describe(dialect).extensionToken; }
