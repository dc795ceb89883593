// 8-byte Microsoft Binary Format numbers, as the survey file stores them.
#include "formats/mbf8.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "base/errore.h"

namespace zor {

namespace {

// The hidden top bit of the 56-bit mantissa; in byte 6 it carries the sign.
constexpr std::uint64_t BIT_NASCOSTO = std::uint64_t{1} << 55;

// The value of a mantissa M with exponent byte E is M * 2^(E - SCALA).
constexpr int SCALA = 184;

// 2^k as a double, for the k of a normal double.
double potenza_di_2(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// IEEE doubles: 52 stored mantissa bits, an exponent biased by 1023.
constexpr std::uint64_t MANTISSA = (std::uint64_t{1} << 52) - 1;
constexpr int BIAS_DOUBLE = 1023;

}  // namespace

double mbf8_a_float(std::span<const std::uint8_t, 8> b) {
  const int e = b[7];
  if (e == 0)
    return 0.0;
  std::uint64_t m = 0;
  for (int i = 6; i >= 0; --i)
    m = (m << 8) | b[static_cast<std::size_t>(i)];
  const bool negativo = (m & BIT_NASCOSTO) != 0;
  m |= BIT_NASCOSTO;
  // The integer-to-double conversion rounds the three bits a double cannot
  // hold to nearest, ties to even; the scaling by 2^(e - 184) is exact,
  // since the result stays within the normal doubles.
  double v = static_cast<double>(m) * potenza_di_2(e - SCALA);
  // With the largest exponent, a mantissa of 53 or more one bits rounds up
  // to 2^127, which no MBF8 field holds: keep the largest double below it,
  // so that every value read can be written back.
  if (v == 0x1p127)
    v = std::nextafter(v, 0.0);
  return negativo ? -v : v;
}

Mbf8 float_a_mbf8(double v) {
  // |v| = 1.f * 2^(x - 1023) = 0.1f * 2^(x - 1022), and MBF8 stores the
  // exponent of the 0.1f form plus 128: the 53 bits of 1f, shifted into the
  // top of the 56-bit mantissa, are exact.  Zero, subnormals (x = 0),
  // infinities and NaN (x = 7FF) all fall outside 1 to 255.
  const auto bit = std::bit_cast<std::uint64_t>(v);
  const int x = static_cast<int>((bit >> 52) & 0x7FF);
  const int esponente = x - (BIAS_DOUBLE - 1) + 128;
  Mbf8 b{};
  if (esponente >= 1 && esponente <= 255) {
    // The sign takes the place of the hidden bit.
    const std::uint64_t w = (bit & MANTISSA) << 3 | (bit >> 63) << 55 |
                            static_cast<std::uint64_t>(esponente) << 56;
    for (std::size_t i = 0; i < 8; ++i)
      b[i] = static_cast<std::uint8_t>(w >> (8 * i));
    return b;
  }
  if (v == 0.0)  // negative zero too
    return b;
  if (std::isnan(v))
    throw Errore("valore non numerico: nan");
  throw Errore(fmt::format("valore fuori scala: {}", v));
}

}  // namespace zor
