#include "detok/lines.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <vector>

#include "detok/operand.h"
#include "dialect/description.h"
#include "dialect/tables.h"
#include "dialect/tokens.h"
#include "number/bcd_text.h"
#include "program/lines.h"
#include "vars/names.h"

#define ALWAYS_INLINE inline __attribute__((always_inline))

namespace {

const int32_t kTextLimit = 256;
const char kRunaway[] = "Runaway in Rem/Data code!\n";
// The most one token writes: a string constant of doubled quotes, encoded,
// between its quotes, and the report of an input that ended inside it.
// Names, constants and messages need far less.
const size_t kTokenRoom = CListing::ProgramTextRoom(2 * 255) + 64;
static_assert(kTokenRoom + 8 <= CListing::kRoom, "a token always fits after a line's number");
static_assert(kConstantTextSize >= kWholeBcdRoom, "a whole number's text fits a constant's room");

// Out of line, so that the compiler keeps the call to the library's copy
// for a length it cannot know.
__attribute__((noinline)) void CopyRest(char* out, const char* text, size_t length) {
  memcpy(out, text, length);
}

// Positions print as unsigned values, as the frame's checks compare them.
uint32_t Unsigned(int32_t position) { return static_cast<uint32_t>(position); }

}  // namespace

// One line's decoding. Everything it reads on every token is a member of
// this object, which lives in one function's locals: the text is written
// through a char pointer, which may alias any memory, so what lived there
// would be read again after every byte written. So every member function is
// inlined into the walk's: one left out of line would take the object's
// address with it. What is rare (reports, the listing's room, spelling) is
// left to the walk, out of line.
template <bool kChecked, bool kPlain>
class CLineReader {
 public:
  CLineReader(CLineWalk& walk, const uint8_t* bytes, int32_t count, int32_t start)
      : walk(walk),
        bytes(bytes),
        count(count),
        start(start),
        out(walk.out),
        last(walk.last),
        texts(&walk.texts),
        observer(walk.context.observer),
        spelling(walk.spelling),
        textForm(walk.context.listing.Form()),
        verbose(walk.context.verbose),
        writes(walk.writes),
        indenting(walk.indenting),
        noInverse(walk.context.noInverse),
        fileHasBanks(walk.context.fileHasBanks),
        lineFeedsBreak(walk.context.lineFeedLines != nullptr) {}
  ~CLineReader() {
    walk.out = out;
    walk.last = last;
  }

  int Line(int32_t limit);
  // Lines from here while each lies whole in the `available` bytes of the
  // input and starts below `to`, each ended by `terminator`: a walk goes
  // from line to line without coming out, where most lines are.
  int Lines(int32_t to, char terminator, int32_t available);

 private:
  // Whether the bytes up to `end` of the line exist: always, for a line that
  // lies whole inside the input, whose reads stay within its reach.
  ALWAYS_INLINE bool Holds(int32_t end) const {
    assert(kChecked || end <= count);
    return !kChecked || end <= count;
  }
  ALWAYS_INLINE void MakeRoom() {
    if (out > last) Take(walk.Refresh(out));
  }
  ALWAYS_INLINE void Take(CLineWalk::Cursor cursor) {
    out = cursor.out;
    last = cursor.last;
  }
  // A made text, whole blocks at a time: its slot has room up to the block
  // after it, and so has the listing, within a token's room.
  ALWAYS_INLINE void Copy(const char* text, size_t length) {
    assert(out + length + CTokenTexts::kTextBlock <= last + kTokenRoom);
    // Most names take one block; the rest of a longer one is copied whole,
    // by the library's copy, which has no loop of its own to mispredict.
    memcpy(out, text, CTokenTexts::kTextBlock);
    if (length > CTokenTexts::kTextBlock) {
      CopyRest(out + CTokenTexts::kTextBlock, text + CTokenTexts::kTextBlock,
               length - CTokenTexts::kTextBlock);
    }
    out += length;
  }
  ALWAYS_INLINE void ProgramText(const char* text, size_t length) {
    if (Writes()) out += CListing::MakeProgramText(textForm, text, length, out);
  }
  ALWAYS_INLINE void Annotate(const char* format, unsigned long first, unsigned long second = 0) {
    int length = snprintf(out, 64, format, first, second);
    if (length > 0) out += length < 64 ? length : 63;
  }
  // The input ended inside a read: where it ended is where the walk is.
  ALWAYS_INLINE int EndOfInput() {
    walk.window.MoveTo(start + count);
    walk.StopMessageAt(out, DamageKind::kEndOfInput, start + count);
    Annotate(kEndOfInputFormat, Unsigned(start + count));
    return 0;
  }
  // Stops the range with a message in the listing.
  ALWAYS_INLINE int StopWith(DamageKind kind, int32_t offset, const char* format, unsigned long first = 0,
                             unsigned long second = 0) {
    walk.StopMessageAt(out, kind, offset);
    Annotate(format, first, second);
    return Stop();
  }
  // Stops the range at what was read so far.
  ALWAYS_INLINE int Stop() {
    walk.window.MoveTo(start + at);
    return 0;
  }

  int DecodeStatement(int32_t lineEnd);
  int DecodeOperand();
  int Text();
  int String();

  CLineWalk& walk;
  const uint8_t* bytes;
  const int32_t count;
  int32_t start;
  int32_t at = 0;
  char* out;
  char* last;
  CTokenTexts* const texts;
  CTokenObserver* const observer;
  const NameSpelling spelling;
  const TextForm textForm;
  const bool verbose;
  const bool writes;
  const bool indenting;
  const bool noInverse;
  const bool fileHasBanks;
  const bool lineFeedsBreak;

  // A line feed in text copied out of the program breaks the listed line
  // where the listing's lines end with one: the line is noted.
  ALWAYS_INLINE void NoteLineFeeds(const void* text, size_t length) {
    if (lineFeedsBreak && memchr(text, '\n', length)) walk.NoteLineFeed(LineNumberOf(bytes));
  }
  // A plain walk (no observer, no indentation, no annotations, text
  // written) knows it without a test a token.
  ALWAYS_INLINE bool Verbose() const { return !kPlain && verbose; }
  ALWAYS_INLINE bool Observing() const { return !kPlain && observer; }
  ALWAYS_INLINE bool Indenting() const { return !kPlain && indenting; }
  ALWAYS_INLINE bool Writes() const { return kPlain || writes; }
};

template <bool kChecked, bool kPlain>
ALWAYS_INLINE int CLineReader<kChecked, kPlain>::Line(int32_t limit) {
  if (!Holds(kLineHeader)) return EndOfInput();
  const unsigned number = LineNumberOf(bytes);
  const int length = LineLengthOf(bytes);
  const int32_t lineEnd = start + length;
  at = kLineHeader;

  if (HiddenLine(fileHasBanks, number)) {
    // Skipping back onto the line itself would never end the range.
    if (length < kLineHeader) {
      return StopWith(DamageKind::kLineTooShort, start, "***Line too short to skip. (%04lX-%04lX)\n",
                      Unsigned(start), Unsigned(lineEnd));
    }
    walk.window.Seek(lineEnd);
    return 1;
  }

  out += LineNumberText(number, out);
  if (Indenting()) walk.context.indent.BeginLine(bytes, count);
  if (Verbose()) Annotate("[S:%04lX E:%04lX]", Unsigned(start), Unsigned(lineEnd));
  if (!LineWithin(start, lineEnd, limit)) {
    return StopWith(DamageKind::kLineSize, start, "***Line size mismatch. (%04lX-%04lX)\n", Unsigned(lineEnd),
                    Unsigned(limit));
  }
  while (at < length) {
    if (!DecodeStatement(lineEnd)) return 0;
  }
  walk.window.MoveTo(start + at);
  return 1;
}

template <bool kChecked, bool kPlain>
ALWAYS_INLINE int CLineReader<kChecked, kPlain>::Lines(int32_t to, char terminator, int32_t available) {
  // Counted here, and told the context once: it lies in memory that the
  // text written might alias.
  uint32_t listed = 0;
  for (;;) {
    if (!Line(to)) {
      walk.context.linesListed += listed;
      return 0;
    }
    *out++ = terminator;
    ++listed;
    const int32_t next = walk.window.Position();
    const int32_t advance = next - start;
    if (next >= to || advance < 0 || available - advance < kLineReach) {
      walk.context.linesListed += listed;
      return 1;
    }
    bytes += advance;
    start = next;
    available -= advance;
    at = 0;
    MakeRoom();
  }
}

template <bool kChecked, bool kPlain>
ALWAYS_INLINE int CLineReader<kChecked, kPlain>::DecodeStatement(int32_t lineEnd) {
  MakeRoom();
  if (!Holds(at + 1)) return EndOfInput();
  const int32_t afterEnd = start + at + 1;
  const int endOffset = bytes[at++];
  const int32_t statementEnd = start + endOffset;
  if (Verbose()) Annotate("[C:%04lX E:%04lX]", Unsigned(afterEnd), Unsigned(statementEnd));
  if (!StatementHoldsToken(afterEnd, statementEnd)) {
    return StopWith(DamageKind::kStatementSize, afterEnd - 1, "***Command size problem!\n");
  }
  if (!StatementWithin(statementEnd, lineEnd)) {
    return StopWith(DamageKind::kStatementSize, afterEnd - 1, "***Command size mismatch. (%04lX-%04lX)\n",
                    Unsigned(statementEnd), Unsigned(lineEnd));
  }

  if (!Holds(at + 1)) return EndOfInput();
  const int token = bytes[at++];
  const TokenAction* action = &texts->MadeStatement(token);
  if (action->kind == ActionKind::kName && !Observing() && !Indenting()) {
    // The common statement: its made name, then its operands.
    if (Writes()) Copy(action->text, action->length);
  } else {
    action = &texts->Statement(token);
    int extension = -1;
    if (action->kind == ActionKind::kExtension) {
      if (!Holds(at + 1)) return EndOfInput();
      extension = bytes[at++];
    }
    Take(walk.StatementName(out, token, extension, afterEnd == start + kLineHeader + 1, afterEnd));
    if (IsTextStatement(token)) return Text();
  }

  if (Indenting()) walk.context.indent.BeginStatement(token);
  // The operands up to the statement's end; one that reads past it is
  // read whole, and the line goes on from there.
  while (at < endOffset) {
    if (!DecodeOperand()) return 0;
  }
  if (Indenting()) walk.context.indent.EndStatement();
  return 1;
}

template <bool kChecked, bool kPlain>
ALWAYS_INLINE int CLineReader<kChecked, kPlain>::DecodeOperand() {
  MakeRoom();
  if (!Holds(at + 1)) return EndOfInput();
  const int token = bytes[at++];
  if (Observing()) observer->Operand(token);
  if (Indenting()) walk.context.indent.Operand(token);
  // Most tokens are names: tested first, they cost one branch.
  const TokenAction* action = &texts->MadeOperand(token);
  if (action->kind == ActionKind::kName) {
    if (Writes()) Copy(action->text, action->length);
    return 1;
  }
  if (action->kind == ActionKind::kNotMade) {
    action = &texts->Operand(token);
    if (action->kind == ActionKind::kName) {
      if (Writes()) Copy(action->text, action->length);
      return 1;
    }
  }
  switch (action->kind) {
    case ActionKind::kEndOfLine:
      return 1;
    case ActionKind::kDecimal:
    case ActionKind::kConstant: {
      if (!Holds(at + kConstantBytes)) return EndOfInput();
      const uint8_t* constant = bytes + at;
      at += kConstantBytes;
      if (!Writes()) return 1;
      // A whole number's text is written whole, kWholeBcdRoom bytes.
      assert(out + kWholeBcdRoom <= last + kTokenRoom);
      int whole = action->kind == ActionKind::kDecimal ? WholeBcdText(constant, out) : 0;
      out += whole > 0 ? static_cast<size_t>(whole) : ConstantText(spelling, token, constant, out);
      return 1;
    }
    case ActionKind::kString:
      return String();
    case ActionKind::kVariablePrefix: {
      // A variable token follows, or the prefix is no prefix.
      if (!Holds(at + 1)) return EndOfInput();
      const int next = bytes[at];
      if (next < kFirstVariable) {
        Take(walk.UnknownOperand(out, token, start + at - 1));
        return 1;
      }
      ++at;
      if (Observing()) observer->Operand(next);
      Take(walk.FarVariable(out, kOneByteVariables + next - kFirstVariable));
      return 1;
    }
    case ActionKind::kUnknownOperand:
      // Where it stands is worked out here only: long names come this way
      // too, each time, and would keep it in a register for nothing.
      Take(walk.UnknownOperand(out, token, start + at - 1));
      return 1;
    default:
      Take(walk.OtherOperand(out, token, *action));
      return 1;
  }
}

// REM, DATA and syntax-error text up to its 0x9B, written as one piece, also
// where it is cut short, so that an inverse run in it ends where the text
// does. Without a 0x9B in 256 bytes it is a runaway, which stops the range.
template <bool kChecked, bool kPlain>
ALWAYS_INLINE int CLineReader<kChecked, kPlain>::Text() {
  const uint8_t* text = bytes + at;
  int32_t reach = kTextLimit;
  if (kChecked && count - at < reach) reach = count - at;
  assert(at + reach <= count);
  const void* found = memchr(text, kEndOfText, static_cast<size_t>(reach));
  int32_t length = found ? static_cast<int32_t>(static_cast<const uint8_t*>(found) - text) : reach;
  if (!noInverse) {
    ProgramText(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    NoteLineFeeds(text, static_cast<size_t>(length));
  } else {
    char clear[kTextLimit];
    for (int32_t i = 0; i < length; ++i) clear[i] = static_cast<char>(text[i] & 0x7F);
    ProgramText(clear, static_cast<size_t>(length));
    NoteLineFeeds(clear, static_cast<size_t>(length));
  }
  if (found) {
    at += length + 1;
    return 1;
  }
  if (reach < kTextLimit) return EndOfInput();
  const int32_t textStart = start + at;
  at += length;
  Take(walk.Report(out, DamageKind::kRunawayText, textStart, kRunaway, 0));
  walk.StopReported();
  return Stop();
}

// A string constant between quotes, its quotes doubled; a 0x9B ends it
// early, and what follows is read as tokens. The characters are written as
// one piece, also where the input ends inside them, so that an inverse run
// ends inside the quotes.
template <bool kChecked, bool kPlain>
ALWAYS_INLINE int CLineReader<kChecked, kPlain>::String() {
  if (!Holds(at + 1)) return EndOfInput();
  const int length = bytes[at++];
  int available = length;
  if (kChecked && count - at < available) available = count - at;
  assert(at + available <= count);
  int read;
  *out++ = '"';
  if (Writes() && textForm == AtasciiBytes) {
    out = DoubledQuotes(bytes + at, available, out, read);
  } else {
    char doubled[2 * 255];
    char* end = DoubledQuotes(bytes + at, available, doubled, read);
    ProgramText(doubled, static_cast<size_t>(end - doubled));
  }
  *out++ = '"';
  NoteLineFeeds(bytes + at, static_cast<size_t>(read));
  bool ended = read < available || (read > 0 && bytes[at + read - 1] == kEndOfText);
  at += read;
  if (available < length && !ended) return EndOfInput();
  return 1;
}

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
      spelling(context.texts.Spelling()),
      writes(!context.listing.Discards()),
      indenting(spelling.listForm && Describe(spelling.dialect).listIndent != ListIndent::kNone),
      plain(writes && !indenting && !context.observer && !context.verbose && !context.findings) {
  Acquire();
}

CLineWalk::~CLineWalk() {
  context.listing.Wrote(static_cast<size_t>(out - begin));
  window.Settle();
}

CLineWalk::Cursor CLineWalk::Acquire() {
  size_t room;
  begin = out = context.listing.Cursor(room);
  // Handed over at the piece's end, what passed it is a token at most,
  // not the kilobytes up to the room's end, when the piece is moved on.
  const size_t toPieceEnd = context.listing.ToPieceEnd();
  last = out + (toPieceEnd > 0 && toPieceEnd < room - kTokenRoom ? toPieceEnd : room - kTokenRoom);
  return {out, last};
}

CLineWalk::Cursor CLineWalk::Refresh(char* at) {
  context.listing.Wrote(static_cast<size_t>(at - begin));
  return Acquire();
}

CLineWalk::Cursor CLineWalk::Report(char* at, DamageKind kind, int32_t offset, const char* format,
                                    unsigned value) {
  // What was written comes out before the message.
  context.listing.Wrote(static_cast<size_t>(at - begin));
  context.messages.ReportDamage(kind, offset, format, value);
  return Acquire();
}

CLineWalk::Cursor CLineWalk::StatementName(char* at, int token, int extension, bool firstOfLine,
                                           int32_t offset) {
  const TokenAction& action = texts.Statement(token);
  Cursor cursor{at, last};
  // A name that is no made text: a placeholder or an extension statement.
  char placeholder[16];
  const char* name = nullptr;
  if (action.kind == ActionKind::kUnknownStatement) {
    snprintf(placeholder, sizeof placeholder, "COM%02X", static_cast<unsigned>(token));
    name = placeholder;
    cursor = Report(cursor.out, DamageKind::kUnknownStatement, offset, "Unknown command %02X!!!\n",
                    static_cast<unsigned>(token));
  } else if (action.kind == ActionKind::kExtension) {
    name = ExtensionStatementName(extension);
    if (!name) {
      snprintf(placeholder, sizeof placeholder, "EXTEND?%02X", static_cast<unsigned>(extension));
      name = placeholder;
      context.messages.NoteDamage(DamageKind::kUnknownExtension, offset + 1,
                                  "Unknown extension statement %02X", static_cast<unsigned>(extension));
    }
  }
  if (context.observer) context.observer->Statement(token, extension);
  if (indenting && firstOfLine) {
    int blanks = context.indent.LineIndent(token);
    memset(cursor.out, ' ', static_cast<size_t>(blanks));
    cursor.out += blanks;
  }
  if (action.kind == ActionKind::kName || action.kind == ActionKind::kTextStatement) {
    if (writes) {
      memcpy(cursor.out, action.text, action.length);
      cursor.out += action.length;
    }
    return cursor;
  }
  if (!name) name = texts.Tables().statementNames[token];
  if (name[0] == '\0') return cursor;
  char buffer[64];
  const char* shown = StatementSpelling(spelling, token, name, buffer, sizeof buffer);
  size_t length = strlen(shown);
  memcpy(cursor.out, shown, length);
  cursor.out += length;
  return cursor;
}

CLineWalk::Cursor CLineWalk::OtherOperand(char* at, int token, const TokenAction& action) {
  switch (action.kind) {
    case ActionKind::kVariableText:
      if (writes) at += CListing::MakeProgramText(context.listing.Form(), action.text, action.length, at);
      return {at, last};
    case ActionKind::kSpelled: {
      char buffer[256];
      const DialectTables& tables = texts.Tables();
      const char* shown = OperandSpelling(
          spelling, token, tables.operandNames[token - tables.firstOperandToken], buffer, sizeof buffer);
      size_t length = strlen(shown);
      memcpy(at, shown, length);
      return {at + length, last};
    }
    default:
      break;
  }
  return UnknownOperand(at, token, -1);
}

CLineWalk::Cursor CLineWalk::FarVariable(char* at, int number) {
  if (!writes) return {at, last};
  char name[kNameBufferSize];
  char buffer[kNameBufferSize];
  LookupVariableName(texts.Names(), name, number);
  const char* shown = VariableSpelling(spelling, name, buffer, sizeof buffer);
  at += CListing::MakeProgramText(context.listing.Form(), shown, strlen(shown), at);
  return {at, last};
}

CLineWalk::Cursor CLineWalk::UnknownOperand(char* at, int token, int32_t offset) {
  // The placeholder keeps its capitals in every dialect.
  at += snprintf(at, 16, "UNKOP%02X", static_cast<unsigned>(token));
  return Report(at, DamageKind::kUnknownOperand, offset, "Unknown operand %02X!!!\n",
                static_cast<unsigned>(token));
}

void CLineWalk::NoteStop() {
  if (stopText) {
    context.messages.NoteDamage(stopKind, stopOffset, "%.*s", static_cast<int>(out - stopText), stopText);
  }
}

bool CLineWalk::LineLength(int32_t lineStart, int& length) {
  window.Seek(lineStart + kLineLengthAt);
  int32_t count = 0;
  const uint8_t* bytes = window.Bytes(1, count);
  if (!bytes) {
    window.ReadThroughStream(1);
    return false;
  }
  if (count < 1) return false;
  length = bytes[0];
  window.MoveTo(lineStart + kLineHeader);
  return true;
}

int CLineWalk::ListLines(int32_t from, int32_t to) {
  window.Seek(from);
  context.indent.Restart(spelling.dialect);
  const char terminator = context.atariOutput ? static_cast<char>(kEndOfText) : '\n';
  while (window.Position() < to) {
    if (plain) {
      if (out > last) Refresh(out);
      int32_t count = 0, available = 0;
      const uint8_t* bytes = window.Bytes(kLineReach, count, &available);
      if (bytes && count == kLineReach) {
        if (!CLineReader<false, true>(*this, bytes, count, window.Position())
                 .Lines(to, terminator, available)) {
          NoteStop();
          return 0;
        }
        continue;
      }
    }
    if (!(context.findings ? DecodeToldLine(to) : DecodeLine(to))) {
      NoteStop();
      return 0;
    }
    *out++ = terminator;
    ++context.linesListed;
  }
  return 1;
}

int CLineWalk::DecodeLine(int32_t limit) {
  if (out > last) Refresh(out);
  const int32_t start = window.Position();
  if (context.verbose) {
    int length = snprintf(out, 16, "[O:%08lX]", static_cast<unsigned long>(Unsigned(start)));
    if (length > 0) out += length;
  }
  int32_t count = 0;
  const uint8_t* bytes = window.Bytes(kLineReach, count);
  if (!bytes) {
    // The stream could not be placed here: its own read says where it is.
    window.ReadThroughStream(2);
    StopMessageAt(out, DamageKind::kEndOfInput, window.Position());
    int length =
        snprintf(out, 64, kEndOfInputFormat, static_cast<unsigned long>(Unsigned(window.Position())));
    if (length > 0) out += length;
    return 0;
  }
  // A line that lies whole in the input needs no check of its reads, and a
  // walk that only lists needs none of its observer, indentation or text.
  if (plain) {
    if (count == kLineReach) return CLineReader<false, true>(*this, bytes, count, start).Line(limit);
    return CLineReader<true, true>(*this, bytes, count, start).Line(limit);
  }
  if (count == kLineReach) return CLineReader<false, false>(*this, bytes, count, start).Line(limit);
  return CLineReader<true, false>(*this, bytes, count, start).Line(limit);
}

void CLineWalk::NoteLineFeed(unsigned number) {
  std::vector<unsigned>& lines = *context.lineFeedLines;
  if (lines.empty() || lines.back() != number) lines.push_back(number);
}

int CLineWalk::DecodeToldLine(int32_t limit) {
  if (out > last) Refresh(out);
  const int32_t start = window.Position();
  int32_t count = 0;
  const uint8_t* bytes = window.Bytes(kLineHeader, count);
  const unsigned number = bytes && count >= 2 ? LineNumberOf(bytes) : 0;
  const uint64_t from = context.listing.Written() + static_cast<uint64_t>(out - begin);
  stopText = nullptr;
  const int whole = DecodeLine(limit);
  // A damaged line's text ends where the message that stopped it starts.
  const char* end = !whole && stopText ? stopText : out;
  context.findings->Line(start, number, from, context.listing.Written() + static_cast<uint64_t>(end - begin),
                         whole != 0);
  return whole;
}

int ListLines(DecodeContext& context, CGenFile& stream, int32_t from, int32_t to) {
  CLineWalk walk(context, stream);
  return walk.ListLines(from, to);
}
