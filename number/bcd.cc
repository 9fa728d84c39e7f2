#include "number/bcd.h"

#include <cmath>

double BcdValue(const unsigned char bytes[6]) {
  int exponentByte = bytes[0];
  if (exponentByte == 0) return 0.0;
  double mantissa = 0.0;  // ten digits read as a whole number: exact in a double
  for (int i = 1; i < 6; ++i) mantissa = mantissa * 100 + (bytes[i] >> 4) * 10 + (bytes[i] & 0x0F);
  if (mantissa == 0.0) return 0.0;
  double value = mantissa * std::pow(10.0, 2 * (exponentByte & 0x7F) - 136);
  return (exponentByte & 0x80) ? -value : value;
}

double ReadBcd(CGenFile& stream) {
  unsigned char bytes[6] = {0, 0, 0, 0, 0, 0};
  bytes[0] = static_cast<unsigned char>(stream.ReadByte());
  if (bytes[0] == 0) {
    stream.Skip(5);
    return 0.0;
  }
  for (int i = 1; i < 6; ++i) bytes[i] = static_cast<unsigned char>(stream.ReadByte());
  return BcdValue(bytes);
}
