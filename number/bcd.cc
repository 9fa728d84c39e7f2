#include "number/bcd.h"

namespace {

// 10^(2 * power - 136) for every power of 100 an exponent byte can hold:
// the nearest doubles, which are also what the math library's pow(10, n)
// gives for these even n.
const double kPowersOfTen[128] = {
    1e-136, 1e-134, 1e-132, 1e-130, 1e-128, 1e-126, 1e-124, 1e-122, 1e-120, 1e-118, 1e-116, 1e-114, 1e-112,
    1e-110, 1e-108, 1e-106, 1e-104, 1e-102, 1e-100, 1e-98,  1e-96,  1e-94,  1e-92,  1e-90,  1e-88,  1e-86,
    1e-84,  1e-82,  1e-80,  1e-78,  1e-76,  1e-74,  1e-72,  1e-70,  1e-68,  1e-66,  1e-64,  1e-62,  1e-60,
    1e-58,  1e-56,  1e-54,  1e-52,  1e-50,  1e-48,  1e-46,  1e-44,  1e-42,  1e-40,  1e-38,  1e-36,  1e-34,
    1e-32,  1e-30,  1e-28,  1e-26,  1e-24,  1e-22,  1e-20,  1e-18,  1e-16,  1e-14,  1e-12,  1e-10,  1e-8,
    1e-6,   1e-4,   1e-2,   1e0,    1e2,    1e4,    1e6,    1e8,    1e10,   1e12,   1e14,   1e16,   1e18,
    1e20,   1e22,   1e24,   1e26,   1e28,   1e30,   1e32,   1e34,   1e36,   1e38,   1e40,   1e42,   1e44,
    1e46,   1e48,   1e50,   1e52,   1e54,   1e56,   1e58,   1e60,   1e62,   1e64,   1e66,   1e68,   1e70,
    1e72,   1e74,   1e76,   1e78,   1e80,   1e82,   1e84,   1e86,   1e88,   1e90,   1e92,   1e94,   1e96,
    1e98,   1e100,  1e102,  1e104,  1e106,  1e108,  1e110,  1e112,  1e114,  1e116,  1e118};

}  // namespace

double BcdValue(const unsigned char bytes[6]) {
  int exponentByte = bytes[0];
  if (exponentByte == 0) return 0.0;
  double mantissa = 0.0;  // ten digits read as a whole number: exact in a double
  for (int i = 1; i < 6; ++i) mantissa = mantissa * 100 + (bytes[i] >> 4) * 10 + (bytes[i] & 0x0F);
  if (mantissa == 0.0) return 0.0;
  double value = mantissa * kPowersOfTen[exponentByte & 0x7F];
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
