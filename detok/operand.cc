#include "detok/operand.h"

#include <cmath>

#include "context/listing.h"
#include "context/observer.h"
#include "context/settings.h"
#include "detok/input.h"
#include "detok/spelling.h"
#include "number/bcd.h"
#include "number/os_form.h"
#include "vars/names.h"

namespace {

const int kEndOfLine = 0x16;
const int kNumber = 0x0E;
const int kHexNumber = 0x0D;
const int kString = 0x0F;
const int kEndOfText = 0x9B;

// Byte by byte: ReadBcd skips the digits of a zero with a seek, which would
// step past the end of a cut file unnoticed and misplace the report.
bool ReadNumber(CGenFile& stream, unsigned char bytes[6]) {
  for (int i = 0; i < 6; ++i) {
    int c = 0;
    if (!ReadInputByte(stream, c)) return false;
    bytes[i] = static_cast<unsigned char>(c);
  }
  return true;
}

// The characters are gathered, quotes doubled, and written as one piece
// before the closing quote, also where the text is cut short, so that an
// inverse run in it ends inside the quotes.
int DecodeString(CGenFile& stream, CListing& out) {
  int length = 0;
  if (!ReadInputByte(stream, length)) {
    ReportEndOfInput(stream);
    return 0;
  }
  out.Byte('"');
  char text[2 * 255];
  size_t used = 0;
  for (int i = 0; i < length; ++i) {
    int c = 0;
    if (!ReadInputByte(stream, c)) {
      out.ProgramText(text, used);
      out.Byte('"');
      ReportEndOfInput(stream);
      return 0;
    }
    if (c == kEndOfText) break;
    if (c == '"') text[used++] = '"';
    text[used++] = static_cast<char>(c);
  }
  out.ProgramText(text, used);
  out.Byte('"');
  return 1;
}

}  // namespace

unsigned HexConstantBits(double value) {
  // fmod of the truncated value is exact, and agrees with a 64-bit integer
  // conversion wherever that is defined.
  double low = std::fmod(std::trunc(value), 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<unsigned>(low) & 0xFFFF;
}

int DecodeOperand(CGenFile& stream, int32_t /*stmtEnd*/, int* tokenRead) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  int token = 0;
  if (!ReadInputByte(stream, token)) {
    ReportEndOfInput(stream);
    return 0;
  }
  if (tokenRead) *tokenRead = token;
  if (settings.observer) settings.observer->Operand(token);
  if (token == kEndOfLine) return 1;

  if (token == kNumber || (token == kHexNumber && settings.dialect != AtariBasic)) {
    unsigned char bytes[6];
    if (!ReadNumber(stream, bytes)) {
      ReportEndOfInput(stream);
      return 0;
    }
    // A pass that writes nothing needs the bytes read, not their text.
    if (out.Discards()) return 1;
    if (token == kNumber && settings.listForm) {
      char text[kOsNumberSize];
      OsNumberForm(bytes, text);
      out.Text(text);
    } else if (token == kNumber) {
      out.Printf("%.10g", BcdValue(bytes));
    } else {
      unsigned bits = HexConstantBits(BcdValue(bytes));
      // Turbo Basic's own LIST pads to two or four digits, as BASIC XL does.
      if (settings.dialect == TurboBasic && !settings.listForm) {
        out.Printf("$%X", bits);
      } else {
        out.Printf(bits <= 0xFF ? "$%02X" : "$%04X", bits);
      }
    }
    return 1;
  }

  if (token == kString) return DecodeString(stream, out);

  char buffer[kNameBufferSize];
  if (token >= 0x80) {
    if (out.Discards()) return 1;
    char name[kNameBufferSize];
    LookupVariableName(name, token & 0x7F);
    out.ProgramText(VariableSpelling(name, buffer, sizeof buffer));
    return 1;
  }

  const DialectTables& tables = settings.tables;
  int index = token - tables.firstOperandToken;
  if (index < 0 || index >= tables.operandCount) {
    out.Printf("UNKOP%02X", static_cast<unsigned>(token));
    Report("Unknown operand %02X!!!\n", static_cast<unsigned>(token));
    settings.ErrorsFound = true;
    return 1;
  }
  if (out.Discards()) return 1;
  out.Text(OperandSpelling(token, tables.operandNames[index], buffer, sizeof buffer));
  return 1;
}
