/*
 * Draws random tokenized BASIC programs that fill exactly the number of bytes asked for, in the
 * variable name table and in the lines alike. MakeVariables has to run first: it settles the kind
 * of each variable, and PickVariable looks variables up by kind while statements are drawn.
 * MakeLines then strings statements into lines. Their expressions, terms and functions call one
 * another until a depth count runs out, and text lines cut to size use up the last bytes. The
 * draws step one shared random state, so adding or dropping a draw changes what follows it.
 */
#include "program_text.h"

#include <stdexcept>

namespace bench {

using fixture::Bytes;
using fixture::operator+;
using fixture::Op;
using fixture::Stmt;

namespace {

const int kVariables = 128;      // variable tokens 0x80..0xFF
const int kShortNames = 16;      // the loop counters and scratch variables
const size_t kMaxName = 254;     // longer table names are not kept
const size_t kMaxLine = 255;     // the line length is one byte
const size_t kTextLineHead = 6;  // number, length, statement end, token, 0x9B
const int kFnParen = 0x3A;       // "(" after a function name
const int kOn = 0x1E;

// Capital letters only, which two users rely on: a variable name ends in its number, so letters
// before it keep names distinct, and Words sets bit 7 on whole words without producing a line end.
const char* const kWords[] = {
    "SCORE", "PLAYER", "LEVEL", "SPEED",  "ENEMY", "COUNT", "TOTAL", "INDEX", "SHIP",
    "FUEL",  "LASER",  "ROW",   "COLUMN", "TIMER", "BONUS", "SOUND", "COLOR", "PIXEL",
    "MAP",   "ROOM",   "DOOR",  "KEY",    "GOLD",  "LIVES", "ANGLE", "DELTA", "WIDTH",
};

}  // namespace

// Next turns a state of 0 into 0 again, so a seed of 0 would yield nothing but zeros; 1 takes its
// place. A state that is not 0 never becomes 0.
ProgramText::ProgramText(Basic basic, uint32_t seed) : basic(basic), state(seed ? seed : 1) {}

uint32_t ProgramText::Next() {
  // xorshift32: small, fast and the same everywhere.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// Gives 0 to n - 1. n must be above 0, since the remainder divides by it.
int ProgramText::Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

// Fills both lists with 128 entries in the same order, so that an index means the same variable in
// names, values and kinds. The names add up to nameBytes exactly, counting their "$" and "(".
void ProgramText::MakeVariables(size_t nameBytes, std::vector<std::string>& names,
                                std::vector<Bytes>& values) {
  kinds.assign(kVariables, Kind::Scalar);
  for (int i = 0; i < kVariables; ++i) {
    int slot = i % 8;
    if (slot == 4 || slot == 5) kinds[i] = Kind::String;
    if (slot == 6) kinds[i] = Kind::Array;
    // Labels exist only in Turbo Basic and only among the long names: the first is variable 23.
    // The short names keep arrays in this slot.
    if (slot == 7) kinds[i] = (basic == Basic::Turbo && i >= kShortNames) ? Kind::Label : Kind::Array;
  }

  // Short names first; the long ones share what is left, a little uneven.
  std::vector<size_t> lengths(kVariables);
  size_t used = 0;
  for (int i = 0; i < kShortNames; ++i) {
    lengths[i] = (kinds[i] == Kind::Scalar || kinds[i] == Kind::Label) ? 1 : 2;
    used += lengths[i];
  }
  // The short names are eight scalars of 1 byte and eight strings or arrays of 2, 24 bytes in all,
  // so anything under 24 + 112 * 8 = 920 is refused.
  if (nameBytes < used + (kVariables - kShortNames) * 8) throw std::invalid_argument("too few name bytes");
  size_t longCount = kVariables - kShortNames;
  size_t base = (nameBytes - used) / longCount;
  for (size_t k = 0; k < longCount; ++k) {
    // The 112 long names are 16 whole rounds of seven, so the jitter cancels out and only the
    // remainder of the division, at most 111 bytes, is left to settle below.
    int jitter = static_cast<int>(k % 7) * 8 - 24;  // -24..+24, sums to ~0 over seven
    lengths[kShortNames + k] = static_cast<size_t>(static_cast<int>(base) + jitter);
  }
  size_t total = 0;
  for (size_t l : lengths) total += l;
  // Settle the difference over the long names, one byte at a time.
  for (size_t k = 0; total != nameBytes; k = (k + 1) % longCount) {
    size_t& l = lengths[kShortNames + k];
    if (total < nameBytes && l < kMaxName) {
      ++l;
      ++total;
    } else if (total > nameBytes && l > 8) {
      --l;
      --total;
    }
  }

  names.clear();
  values.clear();
  unsigned offset = 0;
  for (int i = 0; i < kVariables; ++i) {
    // The suffix is part of the stored name and of its length; scalars and labels have none.
    std::string suffix = kinds[i] == Kind::String ? "$" : kinds[i] == Kind::Array ? "(" : "";
    std::string name;
    if (i < kShortNames) {
      name = std::string(1, static_cast<char>('A' + i)) + suffix;
    } else {
      std::string tag = std::to_string(i);
      // The index goes at the end of the name to make it unique, and the words are cut to what is
      // left. Variable 20, a string with length 30, gets 27 letters, then "20" and "$". A length
      // of 8 still leaves 4 letters beside a three-digit index and a suffix.
      size_t body = lengths[i] - suffix.size() - tag.size();
      while (name.size() < body) name += kWords[Below(sizeof kWords / sizeof kWords[0])];
      name = name.substr(0, body) + tag + suffix;
    }
    // With a base of 231 the longest names would come to 231 + 24 = 255 bytes and be refused here.
    if (name.size() != lengths[i] || name.size() > kMaxName) throw std::logic_error("name length");
    names.push_back(name);

    switch (kinds[i]) {
      case Kind::Scalar:
        values.push_back(fixture::Scalar(i, (Chance(30) ? "-" : "") + NumberText()));
        break;
      case Kind::String: {
        int dim = 1 + Below(250);
        // The current length is drawn from 0 to dim, so it never exceeds the dimension. Strings
        // and arrays share one running offset, which places each directly after the one before.
        values.push_back(fixture::StringVar(0x81, i, offset, Below(dim + 1), dim));
        offset += static_cast<unsigned>(dim);
        break;
      }
      case Kind::Array: {
        int dim1 = 1 + Below(20), dim2 = Chance(50) ? 0 : 1 + Below(5);
        values.push_back(fixture::ArrayVar(0x41, i, offset, dim1, dim2));
        // Each dimension counts from 0 and an element takes 6 bytes: a first dimension of 10 with
        // no second one takes 11 * 1 * 6 = 66 bytes.
        offset += static_cast<unsigned>((dim1 + 1) * (dim2 + 1) * 6);
        break;
      }
      case Kind::Label:
        values.push_back(fixture::RawValue(Chance(50) ? 0xC1 : 0xC2, i,
                                           fixture::Raw({0x00, 0x20 + Below(0x60), Below(256), 0, 0, 0})));
        break;
    }
  }
}

// Half the calls look among the 16 short names only, so those turn up far more often than their
// share of the table.
int ProgramText::PickVariable(Kind kind) {
  int from = Chance(50) ? 0 : kShortNames;
  for (int tries = 0; tries < 4 * kVariables; ++tries) {
    int i = from + Below(from == 0 ? kShortNames : kVariables - kShortNames);
    if (kinds[i] == kind) return i;
  }
  // Reached when the chosen range has none of that kind, or by bad luck. A label is never among
  // the short names, so such a call ends here and returns variable 23.
  for (int i = 0; i < kVariables; ++i) {
    if (kinds[i] == kind) return i;
  }
  throw std::logic_error("no variable of that kind");
}

// Returns exactly `length` bytes: the loop runs past the end and the last word, comma or number is
// cut. A length of 0 gives an empty text.
std::string ProgramText::Words(size_t length, bool inverse) {
  std::string text;
  while (text.size() < length) {
    std::string word = kWords[Below(sizeof kWords / sizeof kWords[0])];
    if (inverse && Chance(15)) {
      // Letters 0x41 to 0x5A become 0xC1 to 0xDA, all above the line end 0x9B. A stray 0x9B would
      // upset the count of line ends in the -atari listing.
      for (char& c : word) c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);  // never 0x9B
    }
    text += word;
    if (Chance(20)) text += ",";
    if (Chance(10)) text += std::to_string(Below(1000));
    text += " ";
  }
  return text.substr(0, length);
}

// Without a sign: MakeVariables puts a minus in front itself, and expressions use the unary minus
// token. Exponents run from e-60 to e-1 and from e10 to e89.
std::string ProgramText::NumberText() {
  int form = Below(100);
  if (form < 35) return std::to_string(Below(1000));
  if (form < 45) return std::to_string(Next() % 1000000000u);
  if (form < 65) return std::to_string(Below(10000)) + "." + std::to_string(1 + Below(999));
  if (form < 75)
    return std::to_string(1 + Below(9)) + "." + std::to_string(Below(100000)) + "e-" +
           std::to_string(1 + Below(60));
  if (form < 85)
    return std::to_string(1 + Below(9)) + "." + std::to_string(Below(100000)) + "e" +
           std::to_string(10 + Below(80));
  if (form < 92) return "0." + std::to_string(1 + Below(99999));
  return "0";
}

Bytes ProgramText::Number() {
  if (basic != Basic::Atari && Chance(12)) return fixture::HexNum(std::to_string(Below(65536)));
  return fixture::Num(NumberText());
}

Bytes ProgramText::StringConstant() {
  std::string text = Words(static_cast<size_t>(Below(40)), true);
  // A quote inside the constant is deliberate input for the lister. The test for an empty text
  // keeps Below from dividing by 0.
  if (Chance(25) && !text.empty()) text[static_cast<size_t>(Below(static_cast<int>(text.size())))] = '"';
  return fixture::Str(text);
}

// Term calls this only with a depth above 0, so the argument's depth of depth - 1 is never
// negative.
Bytes ProgramText::Function(int depth) {
  static const int kAtari[] = {0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A,
                               0x4B, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52};
  static const int kTurbo[] = {0x55, 0x5E, 0x65, 0x64};           // DPEEK FRAC TRUNC RAND
  static const int kXE[] = {0x5E, 0x5F, 0x60, 0x61, 0x62, 0x65};  // DPEEK SYS VSTICK HSTICK PMADR PEN
  if (Chance(15)) {                                               // a function of a string
    static const int kOfString[] = {0x40, 0x41, 0x42, 0x43};      // ASC VAL LEN ADR
    Bytes arg = Chance(50) ? fixture::Var(PickVariable(Kind::String)) : StringConstant();
    return Op(kOfString[Below(4)]) + Op(kFnParen) + arg + Op(fixture::kCloseParen);
  }
  if (basic == Basic::XE && Chance(15)) {                // names that carry their own "("
    static const int kWithParen[] = {0x5A, 0x5B, 0x5D};  // BUMP( FIND( RANDOM(
    // No opening parenthesis token here, as the name already brings it; the closing one is still
    // needed.
    return Op(kWithParen[Below(3)]) + Expression(depth - 1) + Op(fixture::kCloseParen);
  }
  int token = kAtari[Below(sizeof kAtari / sizeof kAtari[0])];
  if (basic == Basic::Turbo && Chance(40)) token = kTurbo[Below(4)];
  if (basic == Basic::XE && Chance(40)) token = kXE[Below(6)];
  return Op(token) + Op(kFnParen) + Expression(depth - 1) + Op(fixture::kCloseParen);
}

Bytes ProgramText::Term(int depth) {
  int form = Below(100);
  if (basic == Basic::Turbo && form < 5) {
    static const int kConstants[] = {0x60, 0x6C, 0x6D, 0x66, 0x67, 0x68, 0x69};  // TIME ERR ERL %0..%3
    return Op(kConstants[Below(7)]);
  }
  if (basic == Basic::XE && form < 3) return Op(0x63);  // ERR
  // This ends the recursion: at depth 0 or less a term is a number, a scalar or one of the
  // dialect's constants above, none of which calls Expression.
  if (form < 35 || depth <= 0) return Chance(50) ? Number() : fixture::Var(PickVariable(Kind::Scalar));
  if (form < 60) return fixture::Var(PickVariable(Kind::Scalar));
  if (form < 72) return Op(fixture::kOpenParen) + Expression(depth - 1) + Op(fixture::kCloseParen);
  if (form < 86) return Function(depth);
  if (form < 94) {
    Bytes element =
        fixture::Var(PickVariable(Kind::Array)) + Op(fixture::kArrayParen) + Expression(depth - 1);
    // The second index is drawn at depth 0, so it stays a single plain term.
    if (Chance(40)) element = element + Op(fixture::kArrayComma) + Term(0);
    return element + Op(fixture::kCloseParen);
  }
  if (form < 98) return Op(fixture::kUnaryMinus) + Term(depth - 1);
  return Op(fixture::kNot) + Term(depth - 1);
}

Bytes ProgramText::Expression(int depth) {
  static const int kArithmetic[] = {fixture::kPlus, fixture::kMinus, fixture::kTimes, fixture::kDivide,
                                    fixture::kPower};
  static const int kLogic[] = {fixture::kLess,  fixture::kGreater,   fixture::kEqual, fixture::kLessEq,
                               fixture::kNotEq, fixture::kGreaterEq, fixture::kAnd,   fixture::kOr};
  static const int kTurbo[] = {0x56, 0x57, 0x5A, 0x5D, 0x61};  // & ! EXOR DIV MOD
  static const int kXE[] = {0x56, 0x57, 0x58};                 // % ! &
  Bytes e = Term(depth);
  // At depth 0 there is at most one operator, otherwise up to two. The right-hand terms then get
  // depth -1, which Term treats like 0.
  int operators = depth > 0 ? Below(3) : Below(2);
  for (int i = 0; i < operators; ++i) {
    int op = kArithmetic[Below(5)];
    // Each later test replaces the operator picked before it, so a dialect operator wins over a
    // logical one.
    if (Chance(20)) op = kLogic[Below(8)];
    if (basic == Basic::Turbo && Chance(10)) op = kTurbo[Below(5)];
    if (basic == Basic::XE && Chance(10)) op = kXE[Below(3)];
    e = e + Op(op) + Term(depth - 1);
  }
  return e;
}

// The ranges of form are weights out of 100: 22 for numeric assignments, 14 for PRINT, and the 5
// from 95 up for statements of the dialect.
Stmt ProgramText::Statement() {
  using namespace fixture;
  auto num = [&](int below) { return Num(std::to_string(Below(below))); };
  auto list = [&](int count, int below) {
    Bytes b = num(below);
    for (int i = 1; i < count; ++i) b = b + Op(kComma) + num(below);
    return b;
  };
  int form = Below(100);
  if (form < 22)
    return S(Chance(80) ? kImpliedLet : kLet,
             Var(PickVariable(Kind::Scalar)) + Op(kAssignNum) + Expression(Below(4)));
  if (form < 30) {
    Bytes value = Chance(60) ? StringConstant() : Var(PickVariable(Kind::String));
    if (Chance(20)) value = Op(kChrFn) + Op(kFnParen) + Expression(1) + Op(kCloseParen);
    return S(kImpliedLet, Var(PickVariable(Kind::String)) + Op(kAssignStr) + value);
  }
  if (form < 36) {
    return S(kImpliedLet, Var(PickVariable(Kind::Array)) + Op(kArrayParen) + Expression(1) + Op(kCloseParen) +
                              Op(kAssignNum) + Expression(Below(3)));
  }
  if (form < 50) {
    Bytes items;
    int count = 1 + Below(5);
    for (int i = 0; i < count; ++i) {
      if (i > 0) items = items + Op(Chance(70) ? kSemicolon : kComma);
      int item = Below(4);
      if (item == 0) items = items + StringConstant();
      if (item == 1) items = items + Expression(Below(3));
      if (item == 2) items = items + Var(PickVariable(Kind::String));
      if (item == 3) items = items + Op(kStrFn) + Op(kFnParen) + Expression(1) + Op(kCloseParen);
    }
    return S(Chance(85) ? kPrint : kQuestion, items);
  }
  if (form < 57)
    return S(kIf, Expression(1 + Below(2)) + Op(kThen) + Num(std::to_string(10 * (1 + Below(3000)))));
  if (form < 62) {
    Bytes b = Var(PickVariable(Kind::Scalar)) + Op(kAssignNum) + Number() + Op(kTo) + Expression(1);
    if (Chance(40)) b = b + Op(kStep) + Number();
    return S(kFor, b);
  }
  if (form < 66) return S(kNext, Var(PickVariable(Kind::Scalar)));
  if (form < 70) return S(Chance(50) ? kGoto : kGosub, Num(std::to_string(10 * (1 + Below(3000)))));
  if (form < 72) {
    return S(kOn, Expression(0) + Op(Chance(50) ? kOpGoto : kOpGosub) + list(2 + Below(4), 30000));
  }
  if (form < 76) return S(kPoke, num(65536) + Op(kComma) + Expression(1));
  if (form < 79) return S(kSound, list(4, 256));
  if (form < 81) return S(kSetcolor, list(3, 16));
  if (form < 84) {
    static const int kGraphicsStatements[] = {kGraphics, kColor, kPlot, kDrawto, kPosition};
    int which = Below(5);
    // The first two statements of the table take one argument, the other three take two, so the
    // order of the table matters.
    return S(kGraphicsStatements[which], list(which < 2 ? 1 : 2, 320));
  }
  if (form < 86) {
    return S(kDim, Var(PickVariable(Kind::String)) + Op(kDimStrParen) + num(1000) + Op(kCloseParen) +
                       Op(kComma) + Var(PickVariable(Kind::Array)) + Op(kDimParen) + num(100) +
                       Op(kArrayComma) + num(10) + Op(kCloseParen));
  }
  if (form < 88) {
    return S(kOpen, Op(kHash) + num(8) + Op(kComma) + num(13) + Op(kComma) + num(2) + Op(kComma) +
                        Str("D:" + Words(1 + static_cast<size_t>(Below(8)), false)));
  }
  if (form < 89) return S(kClose, Op(kHash) + num(8));
  if (form < 91)
    return S(kRead, Var(PickVariable(Kind::Scalar)) + Op(kComma) + Var(PickVariable(Kind::Scalar)));
  if (form < 92) return S(kRestore, num(30000));
  if (form < 93) return S(kInput, Var(PickVariable(Kind::String)));
  if (form < 95) return S(Chance(50) ? kReturn : kEnd);
  return DialectStatement();
}

Stmt ProgramText::DialectStatement() {
  using namespace fixture;
  auto num = [&](int below) { return Num(std::to_string(Below(below))); };
  switch (basic) {
    case Basic::Atari:
      return S(kStop);
    case Basic::Turbo: {
      switch (Below(10)) {
        case 0:
          return S(0x38, Number() + Op(kComma) + Expression(1));  // DPOKE
        case 1:
          return S(0x3C);  // REPEAT
        case 2:
          return S(0x3D, Expression(2));  // UNTIL
        case 3:
          return S(0x3E, Expression(1));  // WHILE
        case 4:
          return S(Chance(50) ? 0x3F : 0x41);  // WEND, ENDIF
        case 5:
          // Works only because this is the Turbo branch: in the other dialects no variable is a
          // label and PickVariable would throw.
          return S(Chance(50) ? 0x4F : 0x50, Var(PickVariable(Kind::Label)));  // PROC, EXEC
        case 6:
          return S(0x51);  // ENDPROC
        case 7:
          return S(0x4D, num(300));  // PAUSE
        case 8:
          return S(0x62, num(320) + Op(kComma) + num(192) + Op(kComma) + num(90));  // CIRCLE
        default:
          return S(Chance(50) ? 0x60 : 0x45);  // CLS, DO
      }
    }
    case Basic::XE: {
      switch (Below(9)) {
        case 0:
          return S(0x38, Expression(1));  // WHILE
        case 1:
          return S(0x39);  // ENDWHILE
        case 2:
          return S(0x3E, Number() + Op(kComma) + Expression(1));  // DPOKE
        case 3:
          return S(0x57, Var(PickVariable(Kind::Scalar)));  // LOCAL
        case 4:
          return S(0x5B, Str(Words(4 + static_cast<size_t>(Below(8)), false)));  // CALL
        case 5:
          return S(0x50, num(3));  // PMGRAPHICS
        case 6:
          return S(0x53, num(16) + Op(kComma) + num(2));  // SET
        case 7:
          return S(Chance(50) ? 0x61 : 0x62);  // INVERSE, NORMAL
        default:
          return S(Chance(50) ? 0x56 : 0x60);  // FAST, HITCLR
      }
    }
  }
  // Each case above returns, so only a value outside the three dialects gets here.
  return S(kStop);
}

// Numbers rise by 1 to 9 and carry on across calls of MakeLines, so the banks of a BASIC XE
// program continue after its main lines. The last usable number is 32767, because 32768 is the
// immediate line.
int ProgramText::NextLineNumber() {
  lineNumber += 1 + Below(9);
  if (lineNumber >= 0x8000) throw std::length_error("line numbers used up");
  return lineNumber;
}

// size must be at least 6, the line's fixed bytes, or the subtraction wraps. A size of 255 holds
// 249 bytes of text.
Bytes ProgramText::TextLine(int number, size_t size) {
  std::string text = Words(size - kTextLineHead, true);
  return fixture::Line(number, {fixture::Text(Chance(50) ? fixture::kRem : fixture::kData, text)});
}

// Appends to `lines` without clearing it and returns how many lines it added, together exactly
// `bytes` long.
size_t ProgramText::MakeLines(size_t bytes, std::vector<Bytes>& lines) {
  if (bytes < kTextLineHead) throw std::invalid_argument("no room for a line");
  size_t made = 0;
  size_t left = bytes;
  // A line takes at most 255 bytes, so stopping at 510 or less leaves at least 256 for the text
  // lines, never a scrap too small for one.
  while (left > 2 * kMaxLine) {
    int number = NextLineNumber();
    size_t cap = 40 + static_cast<size_t>(Below(200));
    std::vector<Stmt> statements;
    size_t size = 3;
    for (;;) {
      Stmt s = Statement();
      // The 3 bytes are the statement's end offset, its token and its closing byte, as the initial
      // 3 are the line number and length.
      size_t grown = size + 3 + s.body.size();
      // The statement that no longer fits is dropped, not kept for the next line. A first
      // statement may pass the cap.
      if (grown > cap && !statements.empty()) break;
      // Only a first statement can get here, as the cap is at most 239 and the limit 243.
      if (grown > kMaxLine - 12) continue;  // too long for one line: draw another
      statements.push_back(s);
      size = grown;
    }
    if (Chance(12) && size + kTextLineHead + 10 < kMaxLine) {
      // Text goes last because REM and DATA run to the end of the line. With size 238 the room is
      // 14, and 238 + 3 + 14 = 255 just fits.
      size_t room = kMaxLine - size - 3;
      std::string text = Words(1 + static_cast<size_t>(Below(static_cast<int>(room > 60 ? 60 : room))), true);
      statements.push_back(fixture::Text(Chance(50) ? fixture::kRem : fixture::kData, text));
    }
    Bytes line = fixture::Line(number, statements);
    left -= line.size();
    lines.push_back(line);
    ++made;
  }
  // The rest in REM and DATA lines cut to size, so the range ends exactly.
  while (left > 0) {
    // Taking 255 from 258 would leave 3 bytes, too few for a line, so 252 are taken and 6 remain:
    // a line with empty text. From 261 up, a full line of 255 leaves enough.
    size_t size =
        left <= kMaxLine ? left : (left - kMaxLine >= kTextLineHead ? kMaxLine : left - kTextLineHead);
    Bytes line = TextLine(NextLineNumber(), size);
    // The total is exact only if the built line has the size planned for it, so a mismatch stops
    // the run.
    if (line.size() != size) throw std::logic_error("text line size");
    left -= size;
    lines.push_back(line);
    ++made;
  }
  return made;
}

}  // namespace bench
