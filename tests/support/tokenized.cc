#include "support/tokenized.h"

#include "program/layout.h"

namespace fixture {

namespace {

Bytes Slice(const Bytes& file, int32_t from, int32_t to) {
  if (from < 0 || to < from || static_cast<size_t>(to) > file.size()) return {};
  return Bytes(file.begin() + from, file.begin() + to);
}

}  // namespace

Tokenized TokenizeString(const std::string& text, Dialect dialect, TextLayout layout, bool detect,
                         const std::string& saveName) {
  Tokenized t;
  TokenizeOptions options;
  options.dialect = dialect;
  options.detect = detect;
  options.layout = layout;
  options.textName = "p.txt";
  CMessages messages(nullptr);
  messages.CollectInto(&t.messages);
  t.made = TokenizeText(reinterpret_cast<const uint8_t*>(text.data()), text.size(), options, saveName,
                        messages, &t.program);
  const Bytes& file = t.program.file;
  if (!t.made) return t;
  ProgramLayout l = LayoutOfBytes(file.data(), static_cast<int32_t>(file.size()), AtariBasic);
  t.names = Slice(file, l.vnt, l.vvt);
  t.values = Slice(file, l.vvt, l.stmtab);
  t.code = Slice(file, l.stmtab, l.stmcur);
  t.immediate = Slice(file, l.stmcur, l.starp);
  return t;
}

}  // namespace fixture
