#include "detok/lines.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "detok/operand.h"
#include "dialect/tables.h"
#include "dialect/tokens.h"
#include "number/bcd_text.h"
#include "program/lines.h"

namespace {

const int32_t kTextLimit = 256;
// The most one token writes: a string constant of doubled quotes, encoded,
// between its quotes, and the report of an input that ended inside it.
// Names, constants and messages need far less.
const size_t kTokenRoom = CListing::ProgramTextRoom(2 * 255) + 64;
static_assert(kTokenRoom + 8 <= CListing::kRoom, "a token always fits after a line's number");
static_assert(kConstantTextSize >= kWholeBcdRoom, "a whole number's text fits a constant's room");

// Positions are compared as unsigned values where the format's checks are.
uint32_t Unsigned(int32_t position) { return static_cast<uint32_t>(position); }

// Whether the bytes [0, end) of a line read here exist: always, for a line
// that lies whole inside the input, whose reads stay within its reach.
template <bool kChecked>
bool Holds(int32_t count, int32_t end) {
  assert(kChecked || end <= count);
  return !kChecked || end <= count;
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

CLineWalk::CLineWalk(DecodeContext& context, CGenFile& stream)
    : context(context),
      texts(context.texts),
      window(stream),
      form(context.texts.Form()),
      writes(!context.listing.Discards()),
      indenting(form.listForm && form.dialect == TurboBasic) {
  Acquire();
}

CLineWalk::~CLineWalk() {
  Release();
  window.Settle();
}

void CLineWalk::Acquire() {
  size_t room;
  begin = out = context.listing.Cursor(room);
  last = out + room - kTokenRoom;
}

void CLineWalk::Release() {
  context.listing.Wrote(static_cast<size_t>(out - begin));
  begin = out;
}

void CLineWalk::Annotate(const char* format, unsigned long first, unsigned long second) {
  int length = snprintf(out, 64, format, first, second);
  if (length > 0) out += length < 64 ? length : 63;
}

char* CLineWalk::CopyText(char* at, const char* text, size_t length) {
  // Its slot has room up to the block after it, and so has the listing,
  // within a token's room.
  assert(at + length + CTokenTexts::kTextBlock <= last + kTokenRoom);
  // Most names take one block.
  memcpy(at, text, CTokenTexts::kTextBlock);
  for (size_t done = CTokenTexts::kTextBlock; done < length; done += CTokenTexts::kTextBlock) {
    memcpy(at + done, text + done, CTokenTexts::kTextBlock);
  }
  return at + length;
}

void CLineWalk::ProgramText(const char* text, size_t length) {
  if (!writes) return;
  out += CListing::MakeProgramText(context.listing.Form(), text, length, out);
}

int CLineWalk::EndOfInput(int32_t at) {
  window.MoveTo(at);
  Annotate(kEndOfInputFormat, Unsigned(at), 0);
  return 0;
}

bool CLineWalk::LineLength(int32_t lineStart, int& length) {
  window.Seek(lineStart + 2);
  int32_t count = 0;
  const uint8_t* bytes = window.Bytes(1, count);
  if (!bytes) {
    window.ReadThroughStream(1);
    return false;
  }
  if (count < 1) return false;
  length = bytes[0];
  window.MoveTo(lineStart + 3);
  return true;
}

int CLineWalk::ListLines(int32_t from, int32_t to) {
  window.Seek(from);
  context.indent.Restart();
  const char terminator = context.atariOutput ? static_cast<char>(kEndOfText) : '\n';
  while (window.Position() < to) {
    if (!DecodeLine(to)) {
      context.messages.NoteDamage();
      return 0;
    }
    *out++ = terminator;
  }
  return 1;
}

int CLineWalk::DecodeLine(int32_t limit) {
  MakeRoom();
  const int32_t start = window.Position();
  if (context.verbose) Annotate("[O:%08lX]", Unsigned(start), 0);
  int32_t count = 0;
  const uint8_t* bytes = window.Bytes(kLineReach, count);
  if (!bytes) {
    // The stream could not be placed here: its own read says where it is.
    window.ReadThroughStream(2);
    return EndOfInput(window.Position());
  }
  if (count == kLineReach) return Line<false>(bytes, count, start, limit);
  return Line<true>(bytes, count, start, limit);
}

template <bool kChecked>
int CLineWalk::Line(const uint8_t* bytes, int32_t count, int32_t start, int32_t limit) {
  if (!Holds<kChecked>(count, kLineHeader)) return EndOfInput(start + count);
  const unsigned number = bytes[0] | bytes[1] << 8;
  const int length = bytes[2];
  const int32_t lineEnd = start + length;

  if (form.dialect == BasicXEExtended && number == kHiddenLine) {
    // Skipping back onto the line itself would never end the range.
    if (length < kLineHeader) {
      window.MoveTo(start + kLineHeader);
      Annotate("***Line too short to skip. (%04lX-%04lX)\n", Unsigned(start), Unsigned(lineEnd));
      return 0;
    }
    window.Seek(lineEnd);
    return 1;
  }

  out += LineNumberText(number, out);
  if (context.verbose) Annotate("[S:%04lX E:%04lX]", Unsigned(start), Unsigned(lineEnd));
  int32_t at = kLineHeader;
  if (Unsigned(limit) < Unsigned(start) || Unsigned(limit) < Unsigned(lineEnd)) {
    window.MoveTo(start + at);
    Annotate("***Line size mismatch. (%04lX-%04lX)\n", Unsigned(lineEnd), Unsigned(limit));
    return 0;
  }
  while (start + at < lineEnd) {
    if (!DecodeStatement<kChecked>(bytes, count, start, lineEnd, at)) return 0;
  }
  window.MoveTo(start + at);
  return 1;
}

template <bool kChecked>
int CLineWalk::DecodeStatement(const uint8_t* bytes, int32_t count, int32_t start, int32_t lineEnd,
                               int32_t& at) {
  MakeRoom();
  if (!Holds<kChecked>(count, at + 1)) return EndOfInput(start + count);
  const int32_t afterEnd = start + at + 1;
  const int32_t statementEnd = start + bytes[at++];
  if (context.verbose) Annotate("[C:%04lX E:%04lX]", Unsigned(afterEnd), Unsigned(statementEnd));
  if (Unsigned(afterEnd) >= Unsigned(statementEnd)) {
    window.MoveTo(start + at);
    Message("***Command size problem!\n");
    return 0;
  }
  if (Unsigned(lineEnd) < Unsigned(statementEnd)) {
    window.MoveTo(start + at);
    Annotate("***Command size mismatch. (%04lX-%04lX)\n", Unsigned(statementEnd), Unsigned(lineEnd));
    return 0;
  }

  if (!Holds<kChecked>(count, at + 1)) return EndOfInput(start + count);
  const int token = bytes[at++];
  const TokenAction& action = texts.Statement(token);
  // A name that is no made text: a placeholder or an extension statement.
  char placeholder[16];
  const char* name = nullptr;
  int extension = -1;
  if (action.kind == TokenKind::kUnknownStatement) {
    snprintf(placeholder, sizeof placeholder, "COM%02X", static_cast<unsigned>(token));
    name = placeholder;
    Release();
    context.messages.Report("Unknown command %02X!!!\n", static_cast<unsigned>(token));
    Acquire();
    context.messages.NoteDamage();
  } else if (action.kind == TokenKind::kExtension) {
    if (!Holds<kChecked>(count, at + 1)) return EndOfInput(start + count);
    extension = bytes[at++];
    name = ExtensionStatementName(extension);
    if (!name) {
      snprintf(placeholder, sizeof placeholder, "EXTEND?%02X", static_cast<unsigned>(extension));
      name = placeholder;
      context.messages.NoteDamage();
    }
  }
  if (context.observer) context.observer->Statement(token, extension);
  if (indenting && afterEnd == start + kLineHeader + 1) {
    int blanks = context.indent.LineIndent(token);
    memset(out, ' ', static_cast<size_t>(blanks));
    out += blanks;
  }
  if (action.kind == TokenKind::kName || action.kind == TokenKind::kTextStatement) {
    if (writes) out = CopyText(out, action.text, action.length);
  } else {
    char buffer[64];
    if (!name) name = texts.Tables().statementNames[token];
    if (name[0] != '\0') Message(StatementSpelling(form, token, name, buffer, sizeof buffer));
  }

  if (IsTextStatement(token)) return Text<kChecked>(bytes, count, start, at);
  if (indenting) context.indent.BeginStatement(token);
  while (start + at < statementEnd) {
    if (!DecodeOperand<kChecked>(bytes, count, start, at)) return 0;
  }
  if (indenting) context.indent.EndStatement();
  return 1;
}

// REM, DATA and syntax-error text up to its 0x9B, written as one piece, also
// where it is cut short, so that an inverse run in it ends where the text
// does. Without a 0x9B in 256 bytes it is a runaway, which stops the range.
template <bool kChecked>
int CLineWalk::Text(const uint8_t* bytes, int32_t count, int32_t start, int32_t& at) {
  const uint8_t* text = bytes + at;
  int32_t reach = kTextLimit;
  if (kChecked && count - at < reach) reach = count - at;
  assert(at + reach <= count);
  const void* found = memchr(text, kEndOfText, static_cast<size_t>(reach));
  int32_t length = found ? static_cast<int32_t>(static_cast<const uint8_t*>(found) - text) : reach;
  if (!context.noInverse) {
    ProgramText(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
  } else {
    char clear[kTextLimit];
    for (int32_t i = 0; i < length; ++i) clear[i] = static_cast<char>(text[i] & 0x7F);
    ProgramText(clear, static_cast<size_t>(length));
  }
  if (found) {
    at += length + 1;
    return 1;
  }
  if (reach < kTextLimit) return EndOfInput(start + count);
  at += length;
  window.MoveTo(start + at);
  Release();
  context.messages.Report("Runaway in Rem/Data code!\n");
  Acquire();
  return 0;
}

// A string constant between quotes, its quotes doubled; a 0x9B ends it
// early, and what follows is read as tokens. The characters are written as
// one piece, also where the input ends inside them, so that an inverse run
// ends inside the quotes.
template <bool kChecked>
int CLineWalk::String(const uint8_t* bytes, int32_t count, int32_t start, int32_t& at) {
  if (!Holds<kChecked>(count, at + 1)) return EndOfInput(start + count);
  const int length = bytes[at++];
  int available = length;
  if (kChecked && count - at < available) available = count - at;
  assert(at + available <= count);
  int read;
  *out++ = '"';
  if (!writes) {
    char doubled[2 * 255];
    DoubledQuotes(bytes + at, available, doubled, read);
  } else if (context.listing.Form() == AtasciiBytes) {
    out = DoubledQuotes(bytes + at, available, out, read);
  } else {
    char doubled[2 * 255];
    char* end = DoubledQuotes(bytes + at, available, doubled, read);
    ProgramText(doubled, static_cast<size_t>(end - doubled));
  }
  *out++ = '"';
  bool ended = read < available || (read > 0 && bytes[at + read - 1] == kEndOfText);
  at += read;
  if (available < length && !ended) return EndOfInput(start + count);
  return 1;
}

template <bool kChecked>
int CLineWalk::DecodeOperand(const uint8_t* bytes, int32_t count, int32_t start, int32_t& at) {
  MakeRoom();
  if (!Holds<kChecked>(count, at + 1)) return EndOfInput(start + count);
  const int token = bytes[at++];
  if (context.observer) context.observer->Operand(token);
  if (indenting) context.indent.Operand(token);
  const TokenAction& action = texts.Operand(token);
  // Most tokens are names: tested first, they cost one branch.
  if (action.kind == TokenKind::kName || action.kind == TokenKind::kVariable) {
    if (writes) out = CopyText(out, action.text, action.length);
    return 1;
  }
  switch (action.kind) {
    case TokenKind::kEndOfLine:
      return 1;
    case TokenKind::kDecimal:
    case TokenKind::kConstant: {
      if (!Holds<kChecked>(count, at + kConstantBytes)) return EndOfInput(start + count);
      const uint8_t* constant = bytes + at;
      at += kConstantBytes;
      if (!writes) return 1;
      // A whole number's text is written whole, kWholeBcdRoom bytes.
      assert(out + kWholeBcdRoom <= last + kTokenRoom);
      int whole = action.kind == TokenKind::kDecimal ? WholeBcdText(constant, out) : 0;
      out += whole > 0 ? static_cast<size_t>(whole) : ConstantText(form, token, constant, out);
      return 1;
    }
    case TokenKind::kString:
      return String<kChecked>(bytes, count, start, at);
    case TokenKind::kVariableText:
      ProgramText(action.text, action.length);
      return 1;
    case TokenKind::kSpelled: {
      char buffer[256];
      const DialectTables& tables = texts.Tables();
      Message(OperandSpelling(form, token, tables.operandNames[token - tables.firstOperandToken], buffer,
                              sizeof buffer));
      return 1;
    }
    default:
      break;
  }
  // The placeholder keeps its capitals in every dialect.
  out += snprintf(out, 16, "UNKOP%02X", static_cast<unsigned>(token));
  Release();
  context.messages.Report("Unknown operand %02X!!!\n", static_cast<unsigned>(token));
  Acquire();
  context.messages.NoteDamage();
  return 1;
}

int ListLines(DecodeContext& context, CGenFile& stream, int32_t from, int32_t to) {
  CLineWalk walk(context, stream);
  return walk.ListLines(from, to);
}
