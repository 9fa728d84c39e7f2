/*
 * Builds random programs as names, values and tokenised lines; within one build the same dialect,
 * seed and line count give the same program. RandomProgram makes a fresh Generator, whose
 * constructor joins the token tables of the dialect, and Make then draws line after line.
 * Statement picks a form, and Pattern and the expression generators fill it with operands, calling
 * each other down to names and constants. Name hands out variable numbers while the tokens are
 * made, so the name table and its values can be written only after the last line.
 */
#include "support/random_program.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace fixture {

namespace {

// The parts one after another. A braced list is evaluated in order, so
// names are made in the order their tokens stand; the operands of "+" are
// not.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The order is fixed: kTypes in Make and kSuffixes in Name are indexed by these values, so
// kArrayName, which is 2, takes the type 0x40 and the suffix "(".
enum Kind { kScalarName, kStringName, kArrayName, kLabelName };

// What follows a statement token: N, S numeric and string expressions, A
// a numeric variable or element, W any variable, # a channel, L a label,
// + a sign, "," and ";" themselves; the others have generators of their
// own (see Statement).
struct Shape {
  int token;
  const char* pattern;
};

const Shape kAtariShapes[] = {
    {0x03, "N"},   {0x04, "N,N"},   {0x05, "S"},     {0x09, "V"},         {0x0A, "N"},   {0x0B, "N"},
    {0x0C, "N"},   {0x0D, "N"},     {0x0E, ""},      {0x0F, ""},          {0x11, "#"},   {0x12, ""},
    {0x13, ""},    {0x15, ""},      {0x16, ""},      {0x17, "#,N,N,S"},   {0x18, "S"},   {0x19, "S"},
    {0x1A, "#,A"}, {0x1B, "#,A,A"}, {0x1C, "#,N,N"}, {0x1D, "N,#,N,N,S"}, {0x1F, "N,N"}, {0x21, ""},
    {0x22, "W,W"}, {0x23, "N"},     {0x24, ""},      {0x25, "S"},         {0x26, ""},    {0x27, ""},
    {0x29, "#,A"}, {0x2A, "#;N"},   {0x2B, "N"},     {0x2C, "N,N"},       {0x2D, "N,N"}, {0x2E, ""},
    {0x2F, "N,N"}, {0x30, "N,N,N"}, {0x31, "N,N,A"}, {0x32, "N,N,N,N"},   {0x34, ""},    {0x35, ""},
};

// Tokens 0x11, 0x29 and 0x32 stand in kAtariShapes too, with other operands. The tables are
// appended, not merged, so both forms are drawn: 0x29 takes a channel and a variable there, a
// variable alone here. Token 0x54 is not listed because MakeLine gives it a line of its own.
const Shape kTurboShapes[] = {
    {0x38, "N,N"}, {0x39, "N,N,N"}, {0x3A, "N,N,N"}, {0x3B, "+"}, {0x3C, ""},        {0x3D, "N"},
    {0x3E, "N"},   {0x3F, ""},      {0x40, ""},      {0x41, ""},  {0x42, "#,N,N"},   {0x43, "#,N,N"},
    {0x44, "N,N"}, {0x45, ""},      {0x46, ""},      {0x47, ""},  {0x48, "S"},       {0x49, "S"},
    {0x4A, "S"},   {0x4B, "S"},     {0x4C, "S"},     {0x4D, "N"}, {0x4E, "S"},       {0x4F, "L"},
    {0x50, "L"},   {0x51, ""},      {0x52, "N"},     {0x53, "+"}, {0x55, "N,N,N"},   {0x56, "N,N"},
    {0x57, "S"},   {0x58, "+"},     {0x59, "N,N,S"}, {0x5A, "S"}, {0x5B, "S"},       {0x5C, "L"},
    {0x5D, "L"},   {0x5E, "+"},     {0x5F, "N,N"},   {0x60, ""},  {0x61, "N,N,N,N"}, {0x62, "N,N,N"},
    {0x63, "#,N"}, {0x64, "#,A"},   {0x11, ""},      {0x29, "A"}, {0x32, ""},
};

// BASIC XL's 0x58 END lists as END, which is typed as 0x15: not made.
const Shape kXLShapes[] = {
    {0x38, "N"},     {0x39, ""},      {0x3A, ""},      {0x3B, ""},      {0x3C, ""},      {0x3D, ""},
    {0x3E, "N,N"},   {0x3F, "N"},     {0x40, "N,N"},   {0x41, "#,N,S"}, {0x42, "#,A,W"}, {0x43, "#,N,N"},
    {0x44, "#,N,N"}, {0x45, "N"},     {0x46, ""},      {0x47, "S"},     {0x48, "S"},     {0x49, "S"},
    {0x4A, "S"},     {0x4B, "S"},     {0x4C, "N,N,N"}, {0x4D, "N,N,N"}, {0x4E, "N"},     {0x4F, "N,N,N"},
    {0x50, "N"},     {0x51, "N,N;N"}, {0x52, "N,N"},   {0x53, "N,N"},   {0x54, "S"},     {0x55, "N,N"},
    {0x56, ""},
};
// 0x57 takes two numbers in BASIC XL but a scalar name in BASIC XE, so it cannot stand in the
// table both dialects share.
const Shape kXLOnlyShapes[] = {{0x57, "N,N"}};
// BASIC XL's extension statements: 0x5A, then this byte.
const Shape kXLExtensions[] = {{0x10, "V"}, {0x11, ""}, {0x12, "S"}, {0x13, "S"}, {0x14, "S"}, {0x15, "S"}};
const Shape kXEShapes[] = {{0x57, "V"}, {0x58, ""},  {0x59, "S"},   {0x5B, "S"}, {0x5C, "S"},
                           {0x5D, "S"}, {0x5E, ""},  {0x5F, "N,N"}, {0x60, ""},  {0x61, ""},
                           {0x62, ""},  {0x63, "S"}, {0x64, "S"}};

struct Function {
  int token;
  const char* arguments;  // "" for none; "(" when the token holds its parenthesis
  bool string;
};

const Function kAtariFunctions[] = {
    {0x3D, "N", true},  {0x3E, "N", true},  {0x3F, "N,N", false}, {0x40, "S", false}, {0x41, "S", false},
    {0x42, "S", false}, {0x43, "S", false}, {0x44, "N", false},   {0x45, "N", false}, {0x46, "N", false},
    {0x47, "N", false}, {0x48, "N", false}, {0x49, "N", false},   {0x4A, "N", false}, {0x4B, "N", false},
    {0x4C, "N", false}, {0x4D, "N", false}, {0x4E, "N", false},   {0x4F, "N", false}, {0x50, "N", false},
    {0x51, "N", false}, {0x52, "N", false}, {0x53, "N", false},   {0x54, "N", false},
};
const Function kTurboFunctions[] = {
    {0x55, "N", false}, {0x58, "S,S", false},   {0x59, "", true},  {0x5B, "N", true}, {0x5C, "S", false},
    {0x5E, "N", false}, {0x5F, "", true},       {0x60, "", false}, {0x63, "", false}, {0x64, "N", false},
    {0x65, "N", false}, {0x6B, "S,S,N", false}, {0x6C, "", false}, {0x6D, "", false},
};
const Function kXLFunctions[] = {
    {0x5A, "(N,N", false}, {0x5B, "(S,S,N", false}, {0x5C, "N", true},     {0x5D, "(N,N", false},
    {0x5E, "N", false},    {0x5F, "N", false},      {0x60, "N", false},    {0x61, "N", false},
    {0x62, "N", false},    {0x63, "N", false},      {0x64, "N", false},    {0x65, "N", false},
    {0x66, "S,N", true},   {0x67, "S,N", true},     {0x68, "S,N,N", true},
};

class Generator {
 public:
  // Entries are picked by index from the joined tables, so adding, removing or moving one changes
  // what a seed gives. BASIC XE takes the shared XL tables as well as its own.
  Generator(Dialect dialect, uint32_t seed) : dialect(dialect), random(seed) {
    turbo = dialect == TurboBasic;
    xl = dialect == BasicXL || dialect == BasicXE;
    xe = dialect == BasicXE;
    functions.assign(std::begin(kAtariFunctions), std::end(kAtariFunctions));
    if (turbo) functions.insert(functions.end(), std::begin(kTurboFunctions), std::end(kTurboFunctions));
    if (xl) functions.insert(functions.end(), std::begin(kXLFunctions), std::end(kXLFunctions));
    shapes.assign(std::begin(kAtariShapes), std::end(kAtariShapes));
    if (turbo) shapes.insert(shapes.end(), std::begin(kTurboShapes), std::end(kTurboShapes));
    if (xl) shapes.insert(shapes.end(), std::begin(kXLShapes), std::end(kXLShapes));
    if (dialect == BasicXL) shapes.insert(shapes.end(), std::begin(kXLOnlyShapes), std::end(kXLOnlyShapes));
    if (xe) shapes.insert(shapes.end(), std::begin(kXEShapes), std::end(kXEShapes));
  }

  Program Make(int lineCount) {
    Program p;
    p.vntAddress = 0x0100;
    int number = 0;
    // Numbers rise by 1 to 50 and stop at 32767, so a large lineCount can give fewer lines than
    // asked for.
    for (int i = 0; i < lineCount; ++i) {
      number += 1 + Below(50);
      if (number > 32767) break;
      p.lines.push_back(MakeLine(number));
    }
    for (size_t n = 0; n < names.size(); ++n) {
      // Values wait until here because Name and Forget change the table while lines are made. The
      // type byte follows the kind, and the six value bytes stay zero.
      static const int kTypes[] = {0x00, 0x80, 0x40, 0xC0};
      p.names.push_back(names[n]);
      p.values.push_back(RawValue(kTypes[kinds[n]], static_cast<int>(n), Bytes(6, 0)));
    }
    p.immediate = {Line(32768, {S(0x19, Str("D:PROG.BAS"))})};
    return p;
  }

 private:
  // The standard fixes the output of mt19937 but not that of the library's distributions, so a
  // plain remainder keeps each draw alike between libraries. n must be above zero.
  int Below(int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  Bytes MakeLine(int number) {
    if (turbo && Chance(3)) return RawLine(number, {Stmt{0x54, {}}});
    std::vector<Stmt> statements;
    // An estimate of the line's tokenised length, which has to fit one byte: three bytes for the
    // line, then three for each statement besides its body. Bodies of 100 and 145 bytes make 3 +
    // 103 + 148 = 254, so the second is dropped.
    size_t size = 3;
    int count = 1 + Below(4);
    for (int i = 0; i < count; ++i) {
      const size_t known = names.size();
      Stmt s = Statement(i + 1 == count);
      size += 3 + s.body.size();
      // Too long for its line: dropped, and the names it made with it.
      if (size > 250) Forget(known);
      if (size > 250 && !statements.empty()) break;
      // A first statement cannot just be dropped, as the line would be empty, so a bare 0x15 takes
      // its place. size stays above 250, which means a further statement is dropped as well and
      // ends the line.
      if (size > 250) s = Stmt{0x15, {}};
      statements.push_back(s);
      if (s.token == 0x00 || s.token == 0x01) break;  // REM and DATA end the line
    }
    return Line(number, statements);
  }

  // A statement; `last` allows the ones that end the line.
  Stmt Statement(bool last) {
    // One draw is split into ranges. Unless last is set, 0 to 5 falls through to Let, which then
    // gets 20 in 100 instead of 14. From 48 up the statement comes from the tables.
    int choice = Below(100);
    if (last && choice < 6) return Text(choice < 3 ? 0x00 : 0x01, Words());
    if (choice < 20) return Let();
    if (choice < 26) return If(last);
    if (choice < 30) return For();
    if (choice < 33) return On();
    if (choice < 36) return Dim();
    if (choice < 45) return Print();
    if (choice < 48) return Input();
    const Shape& shape = shapes[static_cast<size_t>(Below(static_cast<int>(shapes.size())))];
    if (dialect == BasicXL && Chance(5)) {
      // The 6 is the number of entries in kXLExtensions and must follow it. The entry's own byte
      // leads the body, ahead of the operands.
      const Shape& e = kXLExtensions[Below(6)];
      return S(0x5A, Raw({e.token}) + Pattern(e.pattern));
    }
    return S(shape.token, Pattern(shape.pattern));
  }

  Stmt Let() {
    int token = Chance(10) ? 0x06 : 0x36;
    // The equals sign depends on the type of the target: 0x2D for numbers, 0x2E for strings. The
    // two must not be mixed.
    if (Chance(60)) return S(token, Cat({NumericTarget(), Op(0x2D), Numeric(2)}));
    Bytes body = Cat({StringTarget(), Op(0x2E), StringPrimary(2)});
    while (xl && Chance(30)) body = body + Op(0x12) + StringPrimary(1);
    return S(token, body);
  }

  Stmt If(bool last) {
    Bytes condition = Numeric(2);
    if ((turbo || xl) && Chance(20)) return S(0x07, condition);
    // IfThen needs a statement after it on the line, so it is not made when last is set. The form
    // below jumps to any number from 0 to 32767, whether or not the program has that line.
    if (!last && Chance(50)) return IfThen(condition);
    return S(0x07, condition + Op(0x1B) + Num(std::to_string(Below(32768))));
  }

  Stmt For() {
    // Operand tokens are numbered apart from statement tokens: 0x19 stands between the two limits
    // here, while in Make it is the SAVE statement.
    Bytes body = Cat({Name(kScalarName), Op(0x2D), Numeric(1), Op(0x19), Numeric(1)});
    if (Chance(40)) body = body + Op(0x1A) + Numeric(1);
    return S(0x08, body);
  }

  Stmt On() {
    Bytes body = Numeric(1);
    // Drawn once for the whole list, because the token before the list must agree with its
    // entries: 0x62 or 0x6A for labels, 0x17 or 0x18 for line numbers.
    bool labels = turbo && Chance(30);
    body = body + Op(labels ? (Chance(50) ? 0x62 : 0x6A) : Chance(50) ? 0x17 : 0x18);
    int count = 1 + Below(4);
    for (int i = 0; i < count; ++i) {
      if (i > 0) body = body + Op(0x12);
      body = body + (labels ? Name(kLabelName) : Numeric(1));
    }
    return S(0x1E, body);
  }

  Stmt Dim() {
    Bytes body;
    int count = 1 + Below(3);
    for (int i = 0; i < count; ++i) {
      if (i > 0) body = body + Op(0x12);
      // The opening parenthesis has tokens of its own when a size is declared: 0x3B for strings
      // and 0x39 for arrays, against 0x37 in Subscript and 0x38 in Element. Only BASIC XE gets a
      // second size for a string.
      if (Chance(50)) {
        body = body + Cat({Name(kStringName), Op(0x3B), Numeric(1)});
        if (xe && Chance(30)) body = body + Op(0x3C) + Numeric(1);
      } else {
        body = body + Cat({Name(kArrayName), Op(0x39), Numeric(1)});
        if (Chance(40)) body = body + Op(0x3C) + Numeric(1);
      }
      body = body + Op(0x2C);
    }
    return S(Chance(10) ? 0x10 : 0x14, body);
  }

  Stmt Print() {
    // The chances multiply: 0x28 gets 30 in 100, 0x20 gets 90% of the other 70, which is 63, and
    // 0x33 the last 7. 0x33 takes no channel.
    int token = Chance(30) ? 0x28 : Chance(90) ? 0x20 : 0x33;
    Bytes body;
    if (token != 0x33 && Chance(15)) body = Op(0x1C) + Small() + Op(Chance(50) ? 0x12 : 0x15);
    if (xl && Chance(10)) body = body + Op(0x55) + String() + Op(0x12);
    // Zero items is a valid draw: the statement is then bare, or ends in a lone separator.
    int count = Below(5);
    for (int i = 0; i < count; ++i) {
      if (i > 0) body = body + Op(Chance(50) ? 0x12 : 0x15);
      body = body + (Chance(40) ? StringPrimary(2) : Numeric(2));
    }
    if (Chance(20)) body = body + Op(Chance(50) ? 0x12 : 0x15);
    return S(token, body);
  }

  Stmt Input() {
    Bytes body;
    if (Chance(30)) {
      body = Op(0x1C) + Small() + Op(Chance(50) ? 0x12 : 0x15);
    } else if ((turbo || xl) && Chance(30)) {
      body = String() + Op(Chance(50) ? 0x12 : 0x15);
    }
    int count = 1 + Below(3);
    for (int i = 0; i < count; ++i) {
      if (i > 0) body = body + Op(0x12);
      body = body + AnyTarget();
    }
    return S(0x02, body);
  }

  // Turns the pattern into tokens from left to right: "#;N" gives 0x1C, a small number, 0x15 and
  // an expression. A character without a case adds nothing and raises no error, so a new letter in
  // a table needs a case here.
  Bytes Pattern(const char* pattern) {
    Bytes body;
    for (const char* c = pattern; *c; ++c) {
      switch (*c) {
        case 'N':
          body = body + Numeric(2);
          break;
        case 'S':
          body = body + StringPrimary(2);
          break;
        case 'A':
          body = body + NumericTarget();
          break;
        case 'V':
          body = body + Name(kScalarName);
          break;
        case 'W':
          body = body + AnyTarget();
          break;
        case 'L':
          body = body + Name(kLabelName);
          break;
        case '#':
          body = body + Op(0x1C) + Small();
          break;
        case '+':
          body = body + Op(Chance(50) ? 0x25 : 0x26);
          break;
        case ',':
          body = body + Op(0x12);
          break;
        case ';':
          body = body + Op(0x15);
          break;
      }
    }
    return body;
  }

  Bytes NumericTarget() {
    if (Chance(70)) return Name(kScalarName);
    return Element();
  }
  Bytes StringTarget() {
    // Made in a statement of its own, so that it is numbered before the names Subscript may make.
    Bytes name = Name(kStringName);
    if (Chance(70)) return name;
    return name + Subscript(true);
  }
  Bytes AnyTarget() { return Chance(50) ? NumericTarget() : StringTarget(); }

  Bytes Element() {
    // Indexes start again at depth 1 whatever the depth of the caller, so an element can hold
    // another element. Chance ends the nesting: Element has 8 draws in 100 at depth 1 and none at
    // depth 0.
    Bytes body = Cat({Name(kArrayName), Op(0x38), Numeric(1)});
    if (Chance(40)) body = body + Op(0x3C) + Numeric(1);
    return body + Op(0x2C);
  }

  Bytes Subscript(bool allowElement) {
    Bytes body = Op(0x37) + Numeric(1);
    // In BASIC XE 0x59 may follow the first index, with nothing or a pair of numbers behind it.
    // Otherwise a second index may follow after 0x3C.
    if (xe && allowElement && Chance(30)) {
      body = body + Op(0x59);
      if (Chance(50)) body = body + Cat({Numeric(1), Op(0x3C), Numeric(1)});
    } else if (Chance(50)) {
      body = body + Op(0x3C) + Numeric(1);
    }
    return body + Op(0x2C);
  }

  // An operand, then operator and operand pairs while the draw allows. Operands after the first
  // get one level less, and at depth 0 there is just one operand, which keeps expressions short.
  Bytes Numeric(int depth) {
    Bytes body = NumericOperand(depth);
    while (depth > 0 && Chance(35)) body = body + Op(BinaryOperator()) + NumericOperand(depth - 1);
    return body;
  }

  int BinaryOperator() {
    // 0x28 is left out because it stands before a single operand, as NumericOperand uses it.
    std::vector<int> ops = {0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x29, 0x2A};
    if (turbo) ops.insert(ops.end(), {0x56, 0x57, 0x5A, 0x5D, 0x61});
    if (xl) ops.insert(ops.end(), {0x56, 0x57, 0x58});
    return ops[static_cast<size_t>(Below(static_cast<int>(ops.size())))];
  }

  Bytes NumericOperand(int depth) {
    // At depth 0 the draw ends at 49, before the first range that nests. A range closed to the
    // dialect falls through to a later one: 40 gives a hexadecimal constant in Turbo Basic and
    // BASIC XL, but a small number in Atari BASIC.
    int choice = Below(depth > 0 ? 100 : 50);
    if (choice < 20) return Number();
    if (choice < 38) return Name(kScalarName);
    if (choice < 42 && (turbo || xl)) return HexNum(std::to_string(Below(65536)));
    if (choice < 45 && turbo) return Op(0x66 + Below(4));
    if (choice < 50) return Small();
    if (choice < 58) return Element();
    if (choice < 70) return Call(false, depth - 1);
    if (choice < 76) return Op(0x2B) + Numeric(depth - 1) + Op(0x2C);
    if (choice < 82) return Op(Chance(60) ? 0x36 : Chance(50) ? 0x35 : 0x28) + NumericOperand(depth - 1);
    // String comparisons yield numbers and have their own tokens, 0x2F to 0x34. Cat is needed
    // because both sides may make names.
    return Cat({StringPrimary(depth - 1), Op(0x2F + Below(6)), StringPrimary(depth - 1)});
  }

  Bytes StringPrimary(int depth) {
    int choice = Below(100);
    if (choice < 35) return String();
    if (choice < 60) return Name(kStringName);
    if (choice < 75) return Cat({Name(kStringName), Subscript(true)});
    if (depth < 0) return String();
    return Call(true, depth - 1);
  }

  Bytes Call(bool string, int depth) {
    // Candidates are the functions with the wanted result. There is always one, since
    // kAtariFunctions has both types. The pointers stay valid because functions does not change
    // after construction.
    std::vector<const Function*> fit;
    for (const Function& f : functions) {
      if (f.string == string) fit.push_back(&f);
    }
    const Function& f = *fit[static_cast<size_t>(Below(static_cast<int>(fit.size())))];
    if (f.arguments[0] == '\0') return Op(f.token);
    const char* arguments = f.arguments;
    Bytes body = Op(f.token);
    // With "(N,N" the token is followed straight by its first argument; with "N,N" 0x3A comes
    // between. Both close with 0x2C, and arguments are parted by 0x3C, not by the 0x12 of
    // statement lists.
    if (arguments[0] == '(') {
      ++arguments;
    } else {
      body = body + Op(0x3A);
    }
    for (const char* c = arguments; *c; ++c) {
      if (*c == ',') body = body + Op(0x3C);
      if (*c == 'N') body = body + (depth > 0 ? Numeric(depth) : Small());
      if (*c == 'S') body = body + (depth > 0 ? StringPrimary(depth) : String());
    }
    return body + Op(0x2C);
  }

  // A normalised BCD number of any size the format holds.
  Bytes Number() {
    if (Chance(20)) return Small();
    Bytes bcd(6, 0);
    // The exponent byte runs from 0x22 to 0x5D, around 0x40 for a power of zero. Five bytes of two
    // decimal digits follow, so the pair 57 is stored as 0x57.
    bcd[0] = static_cast<uint8_t>(0x40 + Below(60) - 30);
    for (int i = 1; i < 6; ++i) {
      int pair = Below(100);
      if (i > 2 && Chance(50)) pair = 0;
      bcd[static_cast<size_t>(i)] = static_cast<uint8_t>((pair / 10) << 4 | pair % 10);
    }
    // A zero first pair would leave the number unnormalised, so it becomes 1.
    if (bcd[1] == 0) bcd[1] = 0x01;
    return Raw({0x0E}) + bcd;
  }
  Bytes Small() { return Num(std::to_string(Below(300))); }

  Bytes String() {
    std::string text;
    int length = Below(12);
    for (int i = 0; i < length; ++i) text += static_cast<char>(AnyByte());
    return Str(text);
  }

  // REM and DATA text: every byte but the line end, not starting with a
  // blank, which ENTER drops.
  std::string Words() {
    std::string text;
    int length = Below(30);
    for (int i = 0; i < length; ++i) {
      int c = AnyByte();
      if (i == 0 && c == ' ') c = 'X';
      text += static_cast<char>(c);
    }
    return text;
  }

  int AnyByte() {
    int c;
    do {
      // The first draw covers 0x20 to 0x7E, the second every byte value. 0x9B ends a line in Atari
      // text and is drawn again.
      c = Chance(60) ? 0x20 + Below(0x5F) : Below(256);
    } while (c == 0x9B);
    return c;
  }

  // A name of this kind: one already made or, now and then, a new one.
  Bytes Name(Kind kind) {
    std::vector<int> made;
    for (size_t n = 0; n < kinds.size(); ++n) {
      if (kinds[n] == kind) made.push_back(static_cast<int>(n));
    }
    // From 100 names on, a kind that has a name reuses it. Only a kind without one can still add
    // its first, so the table ends at 103 at most.
    if (!made.empty() && (names.size() >= 100 || Chance(70))) {
      return Var(made[static_cast<size_t>(Below(static_cast<int>(made.size())))]);
    }
    if (names.size() >= 120) return Var(0);  // stays out of reach: never happens with 100
    std::string base;
    do {
      // No keyword of any dialect begins with Q.
      base = turbo && Chance(20) ? "q" : "Q";
      int length = Below(6);
      for (int i = 0; i < length; ++i) {
        const char* letters =
            turbo ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_abcxyz" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        base += letters[Below(static_cast<int>(std::char_traits<char>::length(letters)))];
      }
    } while (bases.count(base));
    // Uniqueness is kept on the text before the suffix. Scalars and labels both have an empty
    // suffix, so otherwise two entries could read the same.
    bases[base] = true;
    static const char* const kSuffixes[] = {"", "$", "(", ""};
    names.push_back(base + kSuffixes[kind]);
    kinds.push_back(kind);
    return Var(static_cast<int>(names.size() - 1));
  }

  // Undoes the names made since known was taken. They stand at the end of the table, so the
  // variable numbers in kept statements stay right. The suffix comes off first, because bases
  // holds names without it.
  void Forget(size_t known) {
    for (size_t n = known; n < names.size(); ++n) {
      std::string base = names[n];
      if (kinds[n] == kStringName || kinds[n] == kArrayName) base.pop_back();
      bases.erase(base);
    }
    names.resize(known);
    kinds.resize(known);
  }

  Dialect dialect;
  std::mt19937 random;
  bool turbo, xl, xe;
  std::vector<Function> functions;
  std::vector<Shape> shapes;
  // names and kinds run in parallel, and their common index is the variable number given to Var;
  // both must grow and shrink together.
  std::vector<std::string> names;
  std::vector<Kind> kinds;
  std::map<std::string, bool> bases;
};

}  // namespace

Program RandomProgram(Dialect dialect, uint32_t seed, int lineCount) {
  Generator generator(dialect, seed);
  return generator.Make(lineCount);
}

}  // namespace fixture
