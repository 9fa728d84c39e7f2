/*
 * Puts together tokenized BASIC programs byte by byte. Small helpers return operand bytes that are
 * joined with + into statement bodies, Line and RawLine wrap statements with their offsets through
 * Assemble, and Program::Build joins tables and lines behind a header whose addresses it works out
 * from their sizes. Most values go in as given, so a fixture can hold malformed pieces; the few
 * limits that are checked throw std::invalid_argument.
 */
#include "support/program_builder.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace fixture {

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Raw(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
  return out;
}

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The result is an exponent byte, 64 plus a power of 100 with the sign in the top bit, and five
// bytes of two digits each. "3.14159265" gives 40 03 14 15 92 65, and "-5" gives C0 05 and four
// zero bytes.
Bytes Bcd(const std::string& decimal) {
  size_t i = 0;
  bool negative = false;
  if (i < decimal.size() && (decimal[i] == '-' || decimal[i] == '+')) negative = decimal[i++] == '-';
  std::string digits;
  int pointAt = -1;  // number of digits before the point
  for (; i < decimal.size() && (isdigit(static_cast<unsigned char>(decimal[i])) || decimal[i] == '.'); ++i) {
    if (decimal[i] == '.') {
      pointAt = static_cast<int>(digits.size());
    } else {
      digits += decimal[i];
    }
  }
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  if (i < decimal.size() && (decimal[i] == 'e' || decimal[i] == 'E')) {
    pointAt += std::atoi(decimal.c_str() + i + 1);
  } else if (i != decimal.size()) {
    throw std::invalid_argument("not a decimal: " + decimal);
  }
  size_t lead = digits.find_first_not_of('0');
  // Zero has no sign here: "-0" gives the same six zero bytes.
  if (lead == std::string::npos) return Bytes(6, 0);
  pointAt -= static_cast<int>(lead);
  digits.erase(0, lead);
  // value = 0.digits * 10^pointAt = d.ddd * 10^p
  int p = pointAt - 1;
  // Digits go in pairs, so p is halved rounding down, where plain division would round toward
  // zero. "0.5" has p = -1 and k = -1, giving 3F 50. With an even p, a 0 in front fills the first
  // pair.
  int k = (p % 2 == 0) ? p / 2 : (p - 1) / 2;
  if (p % 2 == 0) digits.insert(0, "0");
  size_t end = digits.find_last_not_of('0');
  // The inserted 0 counts as well, so with an even p only nine significant digits fit; trailing
  // zeros do not count.
  if (end + 1 > 10) throw std::invalid_argument("more than ten digits: " + decimal);
  digits.resize(10, '0');
  Bytes out;
  out.push_back(static_cast<uint8_t>((64 + k) | (negative ? 0x80 : 0)));
  for (int b = 0; b < 5; ++b) {
    out.push_back(static_cast<uint8_t>(((digits[2 * b] - '0') << 4) | (digits[2 * b + 1] - '0')));
  }
  return out;
}

Bytes Num(const std::string& decimal) { return Raw({0x0E}) + Bcd(decimal); }
Bytes HexNum(const std::string& decimal) { return Raw({0x0D}) + Bcd(decimal); }

Bytes Str(const std::string& text) { return Raw({0x0F, static_cast<int>(text.size())}) + Ascii(text); }

Bytes Var(int number) { return Raw({0x80 | number}); }
Bytes Op(int token) { return Raw({token}); }

Stmt S(int token, const Bytes& operands) { return Stmt{token, operands}; }

Stmt Text(int token, const std::string& text) { return Stmt{token, Ascii(text) + Raw({0x9B})}; }

Stmt IfThen(const Bytes& condition) { return Stmt{kIf, condition + Raw({kThen}), false}; }

namespace {

bool IsText(int token) { return token == kRem || token == kData || token == kSyntaxError; }

// Line(10, {S(kPrint, Str("HI"))}) gives 0A 00 0A 0A 20 0F 02 48 49 16: line number, line length,
// end of the statement counted from the line start, then its token and body.
Bytes Assemble(int number, const std::vector<Stmt>& statements, bool terminate) {
  Bytes line = Raw({number & 0xFF, (number >> 8) & 0xFF, 0});
  for (size_t i = 0; i < statements.size(); ++i) {
    const Stmt& s = statements[i];
    Bytes body = s.body;
    // Text() has already ended its body with 0x9B, and IF ... THEN runs on into the next
    // statement.
    if (terminate && s.terminated && !IsText(s.token))
      body.push_back(i + 1 == statements.size() ? kEol : kColon);
    size_t end = line.size() + 2 + body.size();
    line.push_back(static_cast<uint8_t>(end));
    line.push_back(static_cast<uint8_t>(s.token));
    line.insert(line.end(), body.begin(), body.end());
  }
  // No statement end exceeds the line size, so this check also covers the ends cut to one byte
  // above.
  if (line.size() > 255) throw std::invalid_argument("line longer than 255 bytes");
  line[2] = static_cast<uint8_t>(line.size());
  return line;
}

Bytes Word(unsigned value) {
  return Raw({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF)});
}

}  // namespace

Bytes Line(int number, const std::vector<Stmt>& statements) { return Assemble(number, statements, true); }
Bytes RawLine(int number, const std::vector<Stmt>& statements) { return Assemble(number, statements, false); }

Bytes Scalar(int number, const std::string& decimal) { return Raw({0x00, number}) + Bcd(decimal); }

Bytes ArrayVar(int type, int number, int offset, int dim1, int dim2) {
  return Raw({type, number}) + Word(offset) + Word(dim1) + Word(dim2);
}

Bytes StringVar(int type, int number, int offset, int length, int dim) {
  return Raw({type, number}) + Word(offset) + Word(length) + Word(dim);
}

Bytes RawValue(int type, int number, const Bytes& six) {
  if (six.size() != 6) throw std::invalid_argument("a value holds six bytes");
  return Raw({type, number}) + six;
}

Bytes Program::NameTable() const {
  Bytes table;
  for (const std::string& name : names) {
    Bytes bytes = Ascii(name);
    // The high bit marks the last character: "B$" becomes 42 A4.
    if (!bytes.empty()) bytes.back() |= 0x80;
    table = table + bytes;
  }
  return table + nameTableEnd;
}

Bytes Program::Build() const {
  Bytes nameTable = NameTable();
  Bytes valueTable;
  for (const Bytes& v : values) valueTable = valueTable + v;
  Bytes code;
  for (const Bytes& l : lines) code = code + l;
  Bytes direct;
  for (const Bytes& l : immediate) direct = direct + l;

  // With the names "A" and "B$" the name table takes 4 bytes, so vvt is 0x0704 and the header's
  // vvt - 1 points at the closing byte; two 8-byte values then put stmtab at 0x0714.
  unsigned vnt = vntAddress;
  unsigned vvt = vnt + static_cast<unsigned>(nameTable.size());
  unsigned stmtab = vvt + static_cast<unsigned>(valueTable.size());
  unsigned stmcur = stmtab + static_cast<unsigned>(code.size());
  unsigned starp = stmcur + static_cast<unsigned>(direct.size());
  Bytes file = Word(extended ? 0x00DD : lomem) + Word(vnt) + Word(vvt - 1) + Word(vvt) + Word(stmtab) +
               Word(stmcur) + Word(starp);
  file = file + nameTable + valueTable + code + direct;
  if (extended) {
    for (const std::vector<Bytes>& bank : banks) {
      Bytes body;
      for (const Bytes& l : bank) body = body + l;
      file = file + Word(0x4000 + static_cast<unsigned>(body.size()));
      file = body.empty() ? file + Raw({0x00}) : file + body;
    }
  }
  return file;
}

Bytes SavedProgram(size_t size, std::vector<Bytes> lines) {
  Program p;
  p.vntAddress = 0x0100;
  p.lines = std::move(lines);
  Bytes bytes = p.Build();
  // Only ever lengthens the file: a program already larger than size is returned whole.
  if (bytes.size() < size) bytes.resize(size, 0x55);
  return bytes;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace fixture
