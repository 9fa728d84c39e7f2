#include "dialect/tables.h"

#include "dialect/description.h"

const DialectTables& TablesOf(Dialect dialect) {
  // A value no dialect has reads Atari BASIC's tables.
  return Describe(IsDescribed(dialect) ? dialect : AtariBasic).tables;
}

const char* ExtensionStatementName(int extensionByte) {
  if (extensionByte < 0) return nullptr;
  const DialectDescription& xl = Describe(BasicXL);
  const TokenRow* row = StatementRow(xl, xl.extensionToken, extensionByte);
  return row ? row->name : nullptr;
}
