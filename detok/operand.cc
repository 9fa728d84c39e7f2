#include "detok/operand.h"

#include <cstdint>
#include <cstring>

#include "context/listing.h"
#include "context/observer.h"
#include "context/settings.h"
#include "detok/display_names.h"
#include "detok/input.h"
#include "detok/spelling.h"
#include "dialect/tokens.h"
#include "number/bcd.h"
#include "number/bcd_text.h"
#include "number/os_form.h"
#include "vars/names.h"

namespace {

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

// "$%X" with at least `digits` digits, for 16 bits.
size_t HexText(unsigned bits, int digits, char* out) {
  char text[8];
  char* end = text + sizeof text;
  char* at = end;
  do {
    *--at = "0123456789ABCDEF"[bits & 0x0F];
    bits >>= 4;
  } while (bits != 0 || end - at < digits);
  *--at = '$';
  size_t length = static_cast<size_t>(end - at);
  memcpy(out, at, length);
  return length;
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
  // The low 16 bits of the magnitude's integer part, negated for a negative
  // value. Below 2^63 the integer conversion truncates exactly; above, the
  // double is a whole number m * 2^shift with shift >= 11, read from its bits.
  double magnitude = value < 0 ? -value : value;
  unsigned low;
  if (magnitude < 9223372036854775808.0) {
    low = static_cast<unsigned>(static_cast<uint64_t>(magnitude) & 0xFFFF);
  } else {
    uint64_t bits;
    memcpy(&bits, &magnitude, sizeof bits);
    int shift = static_cast<int>(bits >> 52) - 1075;
    uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    low = shift >= 16 ? 0 : static_cast<unsigned>((mantissa << shift) & 0xFFFF);
  }
  return value < 0 ? (0x10000 - low) & 0xFFFF : low;
}

static_assert(kConstantTextSize >= kBcdTextSize && kConstantTextSize >= kOsNumberSize,
              "every constant's text");

bool IsConstantToken(int token) {
  return token == kNumber || (token == kHexNumber && Settings().dialect != AtariBasic);
}

size_t ConstantText(int token, const unsigned char bytes[6], char* text) {
  RunSettings& settings = Settings();
  if (token == kNumber && settings.listForm) return static_cast<size_t>(OsNumberForm(bytes, text));
  if (token == kNumber) return static_cast<size_t>(BcdText(bytes, text));
  unsigned bits = HexConstantBits(BcdValue(bytes));
  // "$%X" in Turbo Basic, "$%02X" or, above 0xFF, "$%04X" elsewhere and
  // in Turbo Basic's own LIST form.
  return HexText(bits, settings.dialect == TurboBasic && !settings.listForm ? 1 : bits <= 0xFF ? 2 : 4, text);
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

  if (IsConstantToken(token)) {
    unsigned char bytes[6];
    if (!ReadNumber(stream, bytes)) {
      ReportEndOfInput(stream);
      return 0;
    }
    // A pass that writes nothing needs the bytes read, not their text.
    if (out.Discards()) return 1;
    char text[kConstantTextSize];
    out.Write(text, ConstantText(token, bytes, text));
    return 1;
  }

  if (token == kString) return DecodeString(stream, out);

  if (token >= 0x80) {
    if (out.Discards()) return 1;
    WriteVariableName(out, token & 0x7F);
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
  WriteOperandName(out, token, index);
  return 1;
}
