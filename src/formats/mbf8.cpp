// 8-byte Microsoft Binary Format numbers, as the survey file stores them.
#include "formats/mbf8.h"

#include <cmath>

#include <fmt/format.h>

#include "app/errore.h"

namespace zor {

namespace {

// The hidden top bit of the 56-bit mantissa; in byte 6 it carries the sign.
constexpr std::uint64_t BIT_NASCOSTO = std::uint64_t{1} << 55;

// The value of a mantissa M with exponent byte E is M * 2^(E - SCALA).
constexpr int SCALA = 184;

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
  double v = std::ldexp(static_cast<double>(m), e - SCALA);
  // With the largest exponent, a mantissa of 53 or more one bits rounds up
  // to 2^127, which no MBF8 field holds: keep the largest double below it,
  // so that every value read can be written back.
  if (v == std::ldexp(1.0, 127))
    v = std::nextafter(v, 0.0);
  return negativo ? -v : v;
}

Mbf8 float_a_mbf8(double v) {
  if (std::isnan(v))
    throw Errore("valore non numerico: nan");
  if (std::isinf(v))
    throw Errore(fmt::format("valore fuori scala: {}", v));
  Mbf8 b{};
  if (v == 0.0)  // negative zero too
    return b;
  int e = 0;
  const double f = std::frexp(std::fabs(v), &e);  // 0.5 <= f < 1
  const int esponente = e + 128;
  if (esponente < 1 || esponente > 255)
    throw Errore(fmt::format("valore fuori scala: {}", v));
  // f has at most 53 significant bits, so f * 2^56 is an exact integer in
  // [2^55, 2^56) whose three lowest bits are zero.
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 56));
  for (std::size_t i = 0; i < 7; ++i)
    b[i] = static_cast<std::uint8_t>(m >> (8 * i));
  b[6] = static_cast<std::uint8_t>((b[6] & 0x7F) | (v < 0 ? 0x80 : 0x00));
  b[7] = static_cast<std::uint8_t>(esponente);
  return b;
}

}  // namespace zor
