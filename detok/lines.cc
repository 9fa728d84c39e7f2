#include "detok/lines.h"

#include <cstdio>
#include <cstring>

#include "context/listing.h"
#include "context/observer.h"
#include "context/settings.h"
#include "detok/clean_lines.h"
#include "detok/display_names.h"
#include "detok/indentation.h"
#include "detok/input.h"
#include "detok/operand.h"
#include "detok/spelling.h"
#include "dialect/tables.h"
#include "dialect/tokens.h"
#include "program/lines.h"

namespace {

const int kTextLimit = 256;

unsigned long Hex(int32_t position) { return static_cast<uint32_t>(position); }

// Followed in every listing, which costs next to nothing; only Turbo Basic's
// LIST form prints it.
CBlockIndent gBlocks;

// Copies REM, DATA and syntax-error text up to its 0x9B. The text is
// gathered and written as one piece, also where it is cut short, so that
// an inverse run in it ends where the text does.
int CopyText(CGenFile& stream, CListing& out) {
  bool noInverse = Settings().noInverse;
  char text[kTextLimit];
  size_t length = 0;
  while (length < sizeof text) {
    int c = 0;
    if (!ReadInputByte(stream, c)) {
      out.ProgramText(text, length);
      ReportEndOfInput(stream);
      return 0;
    }
    if (c == kEndOfText) {
      out.ProgramText(text, length);
      return 1;
    }
    text[length++] = static_cast<char>(noInverse ? (c & 0x7F) : c);
  }
  out.ProgramText(text, length);
  Report("Runaway in Rem/Data code!\n");
  return 0;
}

}  // namespace

size_t LineNumberText(unsigned number, char* out) {
  char text[8];
  char* end = text + sizeof text;
  char* at = end;
  *--at = ' ';
  do {
    *--at = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  size_t length = static_cast<size_t>(end - at);
  memcpy(out, at, length);
  return length;
}

int ListLines(CGenFile& stream, int32_t from, int32_t to) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  NewDisplayNames();
  stream.Seek(from, 0);
  gBlocks.Restart();
  int32_t heldCount = 0;
  const unsigned char* held = CleanLinesApply() ? stream.HeldBytes(heldCount) : nullptr;
  while (stream.GetPosition() < to) {
    if (held) {
      int32_t at = stream.GetPosition();
      if (ListCleanLines(held, heldCount, at, to, out)) {
        stream.Seek(at, 0);
        continue;
      }
    }
    if (!DecodeLine(stream, to)) {
      settings.ErrorsFound = true;
      return 0;
    }
    if (settings.atariOutput) {
      out.Byte(kEndOfText);
    } else {
      out.Byte('\n');
    }
  }
  return 1;
}

int DecodeLine(CGenFile& stream, int32_t limit) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  int32_t lineStart = stream.GetPosition();
  if (settings.verbose) out.Printf("[O:%08lX]", Hex(lineStart));

  unsigned number = 0;
  int length = 0;
  if (!ReadInputWord(stream, number) || !ReadInputByte(stream, length)) {
    ReportEndOfInput(stream);
    return 0;
  }
  int32_t lineEnd = lineStart + length;

  if (settings.dialect == BasicXEExtended && number == kHiddenLine) {
    // Skipping back onto the line itself would never end the range.
    if (length < kLineHeader) {
      out.Printf("***Line too short to skip. (%04lX-%04lX)\n", Hex(lineStart), Hex(lineEnd));
      return 0;
    }
    stream.Seek(lineEnd, 0);
    return 1;
  }

  char text[8];
  out.Write(text, LineNumberText(number, text));
  if (settings.verbose) out.Printf("[S:%04lX E:%04lX]", Hex(lineStart), Hex(lineEnd));
  if (Hex(limit) < Hex(lineStart) || Hex(limit) < Hex(lineEnd)) {
    out.Printf("***Line size mismatch. (%04lX-%04lX)\n", Hex(lineEnd), Hex(limit));
    return 0;
  }
  while (stream.GetPosition() < lineEnd) {
    if (!DecodeStatement(stream, lineStart, lineEnd)) return 0;
  }
  return 1;
}

int DecodeStatement(CGenFile& stream, int32_t lineStart, int32_t lineEnd) {
  RunSettings& settings = Settings();
  CListing& out = *settings.output;
  int endByte = 0;
  if (!ReadInputByte(stream, endByte)) {
    ReportEndOfInput(stream);
    return 0;
  }
  int32_t pos = stream.GetPosition();
  int32_t stmtEnd = lineStart + endByte;
  if (settings.verbose) out.Printf("[C:%04lX E:%04lX]", Hex(pos), Hex(stmtEnd));
  if (Hex(pos) >= Hex(stmtEnd)) {
    out.Text("***Command size problem!\n");
    return 0;
  }
  if (Hex(lineEnd) < Hex(stmtEnd)) {
    out.Printf("***Command size mismatch. (%04lX-%04lX)\n", Hex(stmtEnd), Hex(lineEnd));
    return 0;
  }

  int token = 0;
  if (!ReadInputByte(stream, token)) {
    ReportEndOfInput(stream);
    return 0;
  }
  const DialectTables& tables = settings.tables;
  char placeholder[16];
  const char* name = placeholder;  // null: the table's name for the token
  int extension = -1;
  if (token >= tables.statementCount) {
    snprintf(placeholder, sizeof placeholder, "COM%02X", static_cast<unsigned>(token));
    Report("Unknown command %02X!!!\n", static_cast<unsigned>(token));
    settings.ErrorsFound = true;
  } else if (token == kXLExtension && settings.dialect == BasicXL) {
    if (!ReadInputByte(stream, extension)) {
      ReportEndOfInput(stream);
      return 0;
    }
    name = ExtensionStatementName(extension);
    if (!name) {
      snprintf(placeholder, sizeof placeholder, "EXTEND?%02X", static_cast<unsigned>(extension));
      name = placeholder;
      settings.ErrorsFound = true;
    }
  } else {
    name = nullptr;
  }
  if (settings.observer) settings.observer->Statement(token, extension);
  bool firstOfLine = pos == lineStart + kLineHeader + 1;
  if (firstOfLine && settings.listForm && settings.dialect == TurboBasic) {
    for (int blanks = gBlocks.LineIndent(token); blanks > 0; --blanks) out.Byte(' ');
  }
  if (!name) {
    WriteStatementName(out, token);
  } else if (name[0] != '\0') {
    char buffer[64];
    out.Text(StatementSpelling(token, name, buffer, sizeof buffer));
  }

  if (token == kRem || token == kData || token == kSyntaxError) return CopyText(stream, out);
  gBlocks.BeginStatement(token);
  while (stream.GetPosition() < stmtEnd) {
    int operand = 0;
    if (!DecodeOperand(stream, stmtEnd, &operand)) return 0;
    gBlocks.Operand(operand);
  }
  gBlocks.EndStatement();
  return 1;
}
