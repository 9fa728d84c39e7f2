// Sequences of stream operations replayed on an input stream, with all that
// each operation shows: its result, the count stored through `transferred`,
// the bytes of the buffer, the position and the last-write flag. Two
// streams over one file are compared by replaying the same sequence on each
// and comparing the steps. Used by the stream tests and the stream fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

enum class StreamOpKind {
  kRead,          // Read(buffer, value, &transferred)
  kReadNoBuffer,  // Read(nullptr, value, &transferred)
  kReadByte,
  kReadWord,
  kReadWordBE,
  kReadLong,
  kSeek,     // Seek(value, origin)
  kSkip,     // Skip(value)
  kSkipFar,  // Skip(INT32_MAX), value times: far beyond any file's end
  kWrite,    // Write(buffer, value, &transferred)
  kWriteByte,
  kClose,
};

struct StreamOp {
  StreamOpKind kind;
  int32_t value;
  int origin;
};

StreamOp OpRead(int32_t count);
StreamOp OpSeek(int32_t offset, int origin);
StreamOp Op(StreamOpKind kind, int32_t value = 0);

struct StreamStep {
  int result = 0;       // of the primitive, or the value a helper returned
  int transferred = 0;  // as stored, or the mark of nothing stored
  std::string bytes;    // the whole buffer after the transfer
  int32_t position = 0;
  int lastWrite = 0;
  bool operator==(const StreamStep& other) const {
    return result == other.result && transferred == other.transferred && bytes == other.bytes &&
           position == other.position && lastWrite == other.lastWrite;
  }
  bool operator!=(const StreamStep& other) const { return !(*this == other); }
};

// What `transferred` holds when the stream stored nothing through it.
const int kNothingStored = 0x7A7A7A7A;
// What the buffer holds where nothing was read into it.
const unsigned char kUnread = 0xA5;

std::string Describe(const StreamOp& op);
std::string Describe(const StreamStep& step);

// The buffer of a transfer of `count` bytes. It must be the whole count:
// the system refuses a range that does not fit the address space, however
// few bytes are left to move.
size_t BufferSize(int32_t count);

// Stream: anything with the CGenFile operations and IsLastWrite().
template <class Stream>
StreamStep Apply(Stream& stream, const StreamOp& op) {
  StreamStep step;
  step.transferred = kNothingStored;
  switch (op.kind) {
    case StreamOpKind::kRead:
    case StreamOpKind::kReadNoBuffer:
    case StreamOpKind::kWrite: {
      std::string buffer(BufferSize(op.value), static_cast<char>(kUnread));
      if (op.kind == StreamOpKind::kWrite) {
        step.result = stream.Write(buffer.data(), op.value, &step.transferred);
      } else {
        step.result =
            stream.Read(op.kind == StreamOpKind::kRead ? &buffer[0] : nullptr, op.value, &step.transferred);
      }
      step.bytes = buffer;
      break;
    }
    case StreamOpKind::kReadByte:
      step.result = stream.ReadByte();
      break;
    case StreamOpKind::kReadWord:
      step.result = stream.ReadWord();
      break;
    case StreamOpKind::kReadWordBE:
      step.result = stream.ReadWordBE();
      break;
    case StreamOpKind::kReadLong:
      step.result = static_cast<int>(stream.ReadLong());
      break;
    case StreamOpKind::kSeek:
      step.result = stream.Seek(op.value, op.origin);
      break;
    case StreamOpKind::kSkip:
      stream.Skip(op.value);
      break;
    case StreamOpKind::kSkipFar:
      for (int32_t i = 0; i < op.value; ++i) stream.Skip(INT32_MAX);
      break;
    case StreamOpKind::kWriteByte:
      stream.WriteByte(op.value);
      break;
    case StreamOpKind::kClose:
      stream.Close();
      break;
  }
  step.position = stream.GetPosition();
  step.lastWrite = stream.IsLastWrite();
  return step;
}

template <class Stream>
std::vector<StreamStep> Replay(Stream& stream, const std::vector<StreamOp>& ops) {
  std::vector<StreamStep> steps;
  for (const StreamOp& op : ops) steps.push_back(Apply(stream, op));
  return steps;
}

// Operations from arbitrary bytes, each one to five bytes long. The values
// are drawn mostly from those that matter for a file of `length` bytes:
// 0, 1, the ends of the file and around them, the 32-bit extremes; the
// count of a transfer is at most `length` + 16.
std::vector<StreamOp> DecodeStreamOps(const uint8_t* data, size_t size, int32_t length);

}  // namespace fixture
