#include "detok/clean_lines.h"

#include <cstring>

#include "context/settings.h"
#include "detok/display_names.h"
#include "detok/lines.h"
#include "detok/operand.h"
#include "dialect/tokens.h"
#include "number/bcd_text.h"
#include "program/lines.h"

namespace {

const size_t kTextLimit = 256;

// Every read of a line lies below its start plus this: its statements end
// within 255 bytes of the start, and from a statement's last byte a string
// constant reaches 256 bytes further (a REM's 256 bytes no further).
const int32_t kLineReach = 512;
// The most one token writes: a string constant of doubled quotes, encoded,
// between its quotes. Names and constants need far less.
const size_t kTokenRoom = CListing::ProgramTextRoom(2 * 255) + 2;
static_assert(kTokenRoom + 8 <= CListing::kRoom, "a token always fits after a line's number");

// A made name, whole blocks at a time: its table has room up to the block
// after it, and so has the listing's, within a token's room.
char* CopyName(char* out, const char* text, size_t length) {
  // Most names take one block.
  memcpy(out, text, CListing::kBlock);
  for (size_t done = CListing::kBlock; done < length; done += CListing::kBlock) {
    memcpy(out + done, text + done, CListing::kBlock);
  }
  return out + length;
}

char* ProgramText(char* out, const char* text, size_t length, TextForm form) {
  if (form == AtasciiBytes) {
    memcpy(out, text, length);
    return out + length;
  }
  return out + CListing::MakeProgramText(text, length, out);
}

// What a token byte does in the range's dialect, found on its first
// meeting and kept while the names hold.
enum Kind : uint8_t { kUnknown, kName, kText, kSkip, kDecimal, kConstant, kStringConstant, kNotClean };

struct Meaning {
  const char* name = nullptr;
  uint16_t length = 0;
  Kind kind = kUnknown;
};

struct Meanings {
  uint32_t stamp = 0;
  Meaning statements[256];
  Meaning operands[256];
};
Meanings gMeanings;

Meaning StatementMeaning(int token, Dialect dialect, const DialectTables& tables) {
  Meaning m;
  m.kind = kNotClean;
  if (token >= tables.statementCount || (token == kXLExtension && dialect == BasicXL)) return m;
  size_t length;
  m.name = MadeStatementName(token, length);
  if (!m.name) return m;
  m.length = static_cast<uint16_t>(length);
  m.kind = token == kRem || token == kData || token == kSyntaxError ? kText : kName;
  return m;
}

Meaning OperandMeaning(int token, Dialect dialect, const DialectTables& tables) {
  Meaning m;
  m.kind = kNotClean;
  size_t length = 0;
  if (token >= 0x80) {
    m.name = MadeVariableName(token & 0x7F, length);
  } else if (token == kEndOfLine) {
    m.kind = kSkip;
    return m;
  } else if (token == kNumber && !Settings().listForm) {
    m.kind = kDecimal;  // mostly whole numbers, which have a quicker way
    return m;
  } else if (token == kNumber || (token == kHexNumber && dialect != AtariBasic)) {
    m.kind = kConstant;
    return m;
  } else if (token == kString) {
    m.kind = kStringConstant;
    return m;
  } else {
    int index = token - tables.firstOperandToken;
    if (index < 0 || index >= tables.operandCount) return m;
    m.name = MadeOperandName(token, index, length);
  }
  if (!m.name) return m;
  m.length = static_cast<uint16_t>(length);
  m.kind = kName;
  return m;
}

struct Decoder {
  const unsigned char* bytes;
  const DialectTables& tables;
  Dialect dialect;
  TextForm form;
  bool noInverse;
  char lineEnd;
  char* limit;  // the last place a token may start writing

  // Each returns where the next byte of text goes, or null when the line is
  // not clean; `q` moves past what was read.
  char* Line(int32_t start, int32_t lineEnd, int32_t& q, char* o) const;
  char* Text(int32_t& q, char* o) const;
  char* String(int32_t& q, char* o) const;
};

char* Decoder::Line(int32_t start, int32_t lineEnd, int32_t& q, char* o) const {
  while (q < lineEnd) {
    if (o > limit) return nullptr;
    int32_t statementEnd = start + bytes[q++];
    if (q >= statementEnd || statementEnd > lineEnd) return nullptr;
    int token = bytes[q++];
    Meaning* m = &gMeanings.statements[token];
    if (m->kind == kUnknown) *m = StatementMeaning(token, dialect, tables);
    if (m->kind == kNotClean) return nullptr;
    o = CopyName(o, m->name, m->length);
    if (m->kind == kText) {
      o = Text(q, o);
      if (!o) return nullptr;
      continue;
    }
    while (q < statementEnd) {
      if (o > limit) return nullptr;
      int operand = bytes[q++];
      m = &gMeanings.operands[operand];
      // Most tokens are names: tested first, they cost one branch.
      if (m->kind == kName) {
        o = CopyName(o, m->name, m->length);
        continue;
      }
      if (m->kind == kUnknown) {
        *m = OperandMeaning(operand, dialect, tables);
        if (m->kind == kName) {
          o = CopyName(o, m->name, m->length);
          continue;
        }
      }
      if (m->kind == kDecimal) {
        int whole = WholeBcdText(bytes + q, o);
        o += whole > 0 ? static_cast<size_t>(whole) : ConstantText(operand, bytes + q, o);
        q += kConstantBytes;
      } else if (m->kind == kConstant) {
        o += ConstantText(operand, bytes + q, o);
        q += kConstantBytes;
      } else if (m->kind == kStringConstant) {
        o = String(q, o);
      } else if (m->kind != kSkip) {
        return nullptr;
      }
    }
  }
  return o;
}

// REM, DATA and syntax-error text up to its 0x9B; a text without one in
// reach is a runaway, which is reported.
char* Decoder::Text(int32_t& q, char* o) const {
  const unsigned char* text = bytes + q;
  const void* found = memchr(text, kEndOfText, kTextLimit);
  if (!found) return nullptr;
  size_t length = static_cast<size_t>(static_cast<const unsigned char*>(found) - text);
  q += static_cast<int32_t>(length) + 1;
  if (!noInverse) return ProgramText(o, reinterpret_cast<const char*>(text), length, form);
  char clear[kTextLimit];
  for (size_t i = 0; i < length; ++i) clear[i] = static_cast<char>(text[i] & 0x7F);
  return ProgramText(o, clear, length, form);
}

// The characters of a string constant, its quotes doubled, into `out`:
// up to `length` of them, or to a 0x9B, which is read too. Returns the end.
char* Doubled(const unsigned char* text, int length, char* out, int& read) {
  int i = 0;
  while (i < length) {
    unsigned char c = text[i++];
    if (c == kEndOfText) break;
    if (c == '"') *out++ = '"';
    *out++ = static_cast<char>(c);
  }
  read = i;
  return out;
}

// A string constant between quotes; a 0x9B ends it early, and what follows
// is read as tokens.
char* Decoder::String(int32_t& q, char* o) const {
  int length = bytes[q++];
  int read;
  *o++ = '"';
  if (form == AtasciiBytes) {
    o = Doubled(bytes + q, length, o, read);
  } else {
    char doubled[2 * 255];
    char* end = Doubled(bytes + q, length, doubled, read);
    o = ProgramText(o, doubled, static_cast<size_t>(end - doubled), form);
  }
  q += read;
  *o++ = '"';
  return o;
}

}  // namespace

bool CleanLinesApply() {
  const RunSettings& settings = Settings();
  return !settings.verbose && !settings.observer && !(settings.listForm && settings.dialect == TurboBasic) &&
         settings.output && !settings.output->Discards();
}

bool ListCleanLines(const unsigned char* bytes, int32_t count, int32_t& at, int32_t to, CListing& listing) {
  const RunSettings& settings = Settings();
  if (gMeanings.stamp != DisplayNamesStamp()) {
    gMeanings = Meanings();
    gMeanings.stamp = DisplayNamesStamp();
  }
  size_t room;
  char* const out = listing.Free(room);
  Decoder decoder{bytes,
                  settings.tables,
                  settings.dialect,
                  settings.textForm,
                  settings.noInverse,
                  settings.atariOutput ? static_cast<char>(kEndOfText) : '\n',
                  out + room - kTokenRoom};
  char* o = out;
  int32_t position = at;
  const int32_t lastStart = count - kLineReach;
  while (position < to && position >= 0 && position <= lastStart && o <= decoder.limit) {
    const unsigned char* line = bytes + position;
    unsigned number = line[0] | line[1] << 8;
    int32_t lineEnd = position + line[2];
    int32_t q = position + kLineHeader;
    char* next;
    if (settings.dialect == BasicXEExtended && number == kHiddenLine) {
      // Not listed; a line too short to skip is reported.
      if (line[2] < kLineHeader) break;
      q = lineEnd;
      next = o;
    } else {
      if (lineEnd > to) break;  // reported as a size mismatch
      next = decoder.Line(position, lineEnd, q, o + LineNumberText(number, o));
      if (!next) break;
    }
    *next++ = decoder.lineEnd;
    o = next;
    position = q;
  }
  listing.Wrote(static_cast<size_t>(o - out));
  bool listed = position != at;
  at = position;
  return listed;
}
