#include "tokenize/grammar.h"

#include <algorithm>
#include <cstring>

#include "dialect/tables.h"

namespace {

Grammar Build(Dialect dialect) {
  const bool atariFamily = dialect == AtariBasic || dialect == TurboBasic;
  const FamilyRows rows = atariFamily ? AtariFamilyRows(dialect) : XLFamilyRows(dialect);
  const DialectTables& tables = TablesOf(dialect);
  Grammar g{};
  g.dialect = dialect;
  for (int i = 0; i < rows.statementCount; ++i) {
    const StatementForm& row = rows.statements[i];
    const char* name = row.typed;
    if (!name && row.extension >= 0) name = ExtensionStatementName(row.extension);
    if (!name) name = tables.statementNames[row.token];
    g.statements.push_back(
        {name, static_cast<int>(strlen(name)), row.token, row.extension, row.form, row.signature});
  }
  const int operandBase = tables.firstOperandToken;
  for (int i = 0; i < rows.functionCount; ++i) {
    const FunctionForm& row = rows.functions[i];
    const char* name = tables.operandNames[row.token - operandBase];
    int length = static_cast<int>(strlen(name));
    // BUMP( and its kind are matched without their "(".
    if (row.call == Call::kOwnParen && length > 0 && name[length - 1] == '(') --length;
    g.functions.push_back({name, length, row.token, row.call, row.result, row.signature});
  }
  for (int i = 0; i < rows.operatorCount; ++i) {
    const OperatorForm& row = rows.operators[i];
    g.operators.push_back({row.text, static_cast<int>(strlen(row.text)), row.token});
  }
  // The longest name that fits wins: TIME$ before TIME, INSTR before INT.
  std::stable_sort(g.functions.begin(), g.functions.end(),
                   [](const Function& a, const Function& b) { return a.length > b.length; });
  std::stable_sort(g.operators.begin(), g.operators.end(),
                   [](const Operator& a, const Operator& b) { return a.length > b.length; });
  const bool xl = !atariFamily;
  g.hexConstants = dialect != AtariBasic;
  g.labels = dialect == TurboBasic;
  g.blockIf = dialect != AtariBasic;
  g.inputPrompt = dialect != AtariBasic;
  g.printUsing = xl;
  g.stringLists = xl;
  g.stringArrays = dialect == BasicXE || dialect == BasicXEExtended;
  g.capitalNames = xl;
  g.underscores = dialect == TurboBasic;
  g.percentDigits = dialect == TurboBasic;
  g.maxVariables = 128;
  return g;
}

}  // namespace

const Grammar& GrammarOf(Dialect dialect) {
  static const Grammar kGrammars[] = {Build(AtariBasic), Build(TurboBasic), Build(BasicXL), Build(BasicXE)};
  int row = static_cast<int>(dialect);
  if (row < 0 || row > BasicXE) row = BasicXE;
  return kGrammars[row];
}
