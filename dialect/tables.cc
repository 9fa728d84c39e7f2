#include "dialect/tables.h"

#include "dialect/description.h"

const DialectTables& TablesOf(Dialect dialect) {
  int row = static_cast<int>(dialect);
  if (row < 0 || row > BasicXEExtended) row = AtariBasic;
  return Describe(static_cast<Dialect>(row)).tables;
}

const char* ExtensionStatementName(int extensionByte) {
  if (extensionByte < 0) return nullptr;
  const DialectDescription& xl = Describe(BasicXL);
  const TokenRow* row = StatementRow(xl, xl.extensionToken, extensionByte);
  return row ? row->name : nullptr;
}
