#include "support/stream_ops.h"

#include <cstdio>

namespace fixture {

StreamOp OpRead(int32_t count) { return {StreamOpKind::kRead, count, 0}; }
StreamOp OpSeek(int32_t offset, int origin) { return {StreamOpKind::kSeek, offset, origin}; }
StreamOp Op(StreamOpKind kind, int32_t value) { return {kind, value, 0}; }

size_t BufferSize(int32_t count) { return count > 0 ? static_cast<size_t>(count) : 0; }

std::string Describe(const StreamOp& op) {
  static const char* const kNames[] = {"Read",       "Read(no buffer)", "ReadByte",  "ReadWord",
                                       "ReadWordBE", "ReadLong",        "Seek",      "Skip",
                                       "SkipFar",    "Write",           "WriteByte", "Close"};
  char text[96];
  snprintf(text, sizeof text, "%s %ld origin %d", kNames[static_cast<int>(op.kind)],
           static_cast<long>(op.value), op.origin);
  return text;
}

std::string Describe(const StreamStep& step) {
  char text[128];
  std::string out = "result " + std::to_string(step.result) + ", transferred ";
  out += step.transferred == kNothingStored ? "nothing stored" : std::to_string(step.transferred);
  snprintf(text, sizeof text,
           ", position %ld, last write %d, %zu buffer bytes:", static_cast<long>(step.position),
           step.lastWrite, step.bytes.size());
  out += text;
  for (size_t i = 0; i < step.bytes.size() && i < 32; ++i) {
    snprintf(text, sizeof text, " %02X", static_cast<unsigned char>(step.bytes[i]));
    out += text;
  }
  if (step.bytes.size() > 32) out += " ...";
  return out;
}

namespace {

// Reads the next `count` bytes little-endian, as far as there are any.
uint32_t Take(const uint8_t*& data, const uint8_t* end, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count && data < end; ++i) value |= static_cast<uint32_t>(*data++) << (8 * i);
  return value;
}

}  // namespace

std::vector<StreamOp> DecodeStreamOps(const uint8_t* data, size_t size, int32_t length) {
  const int kKinds = static_cast<int>(StreamOpKind::kClose) + 1;
  const int32_t kSpecial[] = {0, 1, 2, -1, length, length - 1, length + 1, -length, INT32_MAX, INT32_MIN};
  const int kSpecials = static_cast<int>(sizeof kSpecial / sizeof kSpecial[0]);
  const uint8_t* end = data + size;
  std::vector<StreamOp> ops;
  while (data < end) {
    // One byte: the operation, the origin of a seek and the form of its
    // value, which may follow in up to four more bytes.
    unsigned head = *data++;
    StreamOp op{static_cast<StreamOpKind>((head & 15) % kKinds), 0, static_cast<int>((head >> 4) & 3)};
    unsigned form = head >> 6;
    unsigned pick = Take(data, end, 1);
    switch (form) {
      case 0:
        op.value = kSpecial[pick % kSpecials];
        break;
      case 1:
        op.value = static_cast<int8_t>(pick);
        break;
      case 2:
        op.value = static_cast<int32_t>(pick | Take(data, end, 1) << 8);
        break;
      default:
        op.value = static_cast<int32_t>(pick | Take(data, end, 3) << 8);
        break;
    }
    // Far skips cost system calls on the handle: a few thousand at most,
    // enough to pass the largest offset of common file systems.
    if (op.kind == StreamOpKind::kSkipFar)
      op.value = static_cast<int32_t>(static_cast<uint32_t>(op.value) % 4096);
    // The buffer of a transfer is as large as its count; beyond the file's
    // end one more byte asked for changes nothing.
    const int32_t kMostCount = length + 16;
    bool transfer = op.kind == StreamOpKind::kRead || op.kind == StreamOpKind::kReadNoBuffer ||
                    op.kind == StreamOpKind::kWrite;
    if (transfer && op.value > kMostCount) op.value = kMostCount;
    ops.push_back(op);
  }
  return ops;
}

}  // namespace fixture
