// 8-byte Microsoft Binary Format numbers, as the survey file stores them.
//
// Bytes 0-6 hold a 56-bit mantissa, little-endian; its top bit (bit 7 of
// byte 6) is always 1 and is not stored: that place carries the sign.  Byte
// 7 is the exponent E, excess 128; E = 0 means zero.  The value is
// (-1)^sign * M * 2^(E - 184).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace zor {

using Mbf8 = std::array<std::uint8_t, 8>;

/// Decodes an MBF8 field.  Never fails: an exponent byte of 0 gives 0.0
/// whatever the other seven bytes hold.  Low bits a double cannot hold are
/// rounded to nearest, ties to even, except that a magnitude never rounds
/// up to 2^127: the result always encodes again.
double mbf8_a_float(std::span<const std::uint8_t, 8> b);

/// Encodes \a v.  Throws Errore "valore fuori scala: {}" when v is not zero
/// and |v| lies outside [2^-128, 2^127); infinity and NaN fail too.
Mbf8 float_a_mbf8(double v);

/// True when \a v has an 8-byte file form: zero, or a finite magnitude in
/// [2^-128, 2^127).  Inline: every value a download gives is asked.
inline bool in_mbf8(double v) {
  if (v == 0.0)
    return true;
  const double m = std::fabs(v);
  return std::isfinite(m) && m >= 0x1p-128 && m < 0x1p127;
}

}  // namespace zor
