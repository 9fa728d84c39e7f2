// How the rows of the dialects (atari_basic_rows.h and the like) are
// written: one builder for each kind of token. Included by those files
// alone, so that the builders' names stay within the description.
#pragma once

#include "dialect/token_row.h"

constexpr TokenRow Row(int code, const char* name, TokenKind kind, Syntax syntax, const char* takes) {
  return {code, name, kind, syntax, takes, Block::kNone, nullptr, nullptr, nullptr, -1};
}

// A statement read by its signature.
constexpr TokenRow Statement(int code, const char* name, const char* takes) {
  return Row(code, name, TokenKind::kStatement, Syntax::kArguments, takes);
}
// A statement with a syntax of its own.
constexpr TokenRow Statement(int code, const char* name, Syntax syntax) {
  return Row(code, name, TokenKind::kStatement, syntax, "");
}
// One of BASIC XL's extension statements: its token, the byte after it.
constexpr TokenRow Extension(int code, int byte, const char* name, const char* takes) {
  TokenRow row = Statement(code, name, takes);
  row.extension = byte;
  return row;
}
constexpr TokenRow Function(int code, const char* name, const char* takes) {
  return Row(code, name, TokenKind::kFunction, Syntax::kArguments, takes);
}
constexpr TokenRow Operator(int code, const char* name, const char* takes = "") {
  return Row(code, name, TokenKind::kOperator, Syntax::kArguments, takes);
}
constexpr TokenRow Punctuation(int code, const char* name, const char* takes = "") {
  return Row(code, name, TokenKind::kPunctuation, Syntax::kArguments, takes);
}
constexpr TokenRow Constant(int code, const char* name) {
  return Row(code, name, TokenKind::kConstant, Syntax::kArguments, "");
}
