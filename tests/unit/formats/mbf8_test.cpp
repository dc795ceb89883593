// The MBF8 codec against known byte patterns, and its round trip.
#include "formats/mbf8.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::da_esadecimale;
using test::esadecimale;

Mbf8 mbf8(std::string_view hex) {
  const auto v = da_esadecimale(hex);
  EXPECT_EQ(v.size(), 8u) << hex;
  Mbf8 b{};
  for (std::size_t i = 0; i < b.size() && i < v.size(); ++i)
    b[i] = v[i];
  return b;
}

std::string hex(const Mbf8& b) {
  return esadecimale(std::vector<std::uint8_t>(b.begin(), b.end()));
}

struct Esempio {
  double valore;
  const char* byte;
};

// Values that encode to exactly these bytes and decode back to the value.
const Esempio ESEMPI[] = {
    {0.0, "00 00 00 00 00 00 00 00"},
    {0.5, "00 00 00 00 00 00 00 80"},
    {1.0, "00 00 00 00 00 00 00 81"},
    {-1.0, "00 00 00 00 00 00 80 81"},
    {1.5, "00 00 00 00 00 00 40 81"},
    {-2.5, "00 00 00 00 00 00 A0 82"},
    {100.0, "00 00 00 00 00 00 48 87"},
    {0.1, "D0 CC CC CC CC CC 4C 7D"},
    // The smallest magnitude: 2^-128, exponent byte 1.
    {std::ldexp(1.0, -128), "00 00 00 00 00 00 00 01"},
    {-std::ldexp(1.0, -128), "00 00 00 00 00 00 80 01"},
    // The largest double below 2^127.
    {std::nextafter(std::ldexp(1.0, 127), 0.0), "F8 FF FF FF FF FF 7F FF"},
    // The double just above 1: the lowest of its 53 bits is mantissa bit 3.
    {std::nextafter(1.0, 2.0), "08 00 00 00 00 00 00 81"},
    // A survey-like direction and distance.
    {400.0, "00 00 00 00 00 00 48 89"},
    {-0.75, "00 00 00 00 00 00 C0 80"},
};

TEST(Mbf8, EsempiNoti) {
  for (const auto& e : ESEMPI) {
    SCOPED_TRACE(fmt::format("{} -> {}", e.valore, e.byte));
    EXPECT_EQ(hex(float_a_mbf8(e.valore)), e.byte);
    const Mbf8 b = mbf8(e.byte);
    EXPECT_EQ(mbf8_a_float(b), e.valore);
  }
}

TEST(Mbf8, DecodificaSenzaEsponenteEZero) {
  // Whatever the other bytes hold, an exponent byte of 0 is zero.
  for (const char* b : {"FF FF FF FF FF FF FF 00", "00 00 00 00 00 00 80 00",
                        "12 34 56 78 9A BC DE 00"}) {
    SCOPED_TRACE(b);
    const double v = mbf8_a_float(mbf8(b));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::signbit(v));
  }
}

TEST(Mbf8, ZeroNegativo) {
  EXPECT_EQ(hex(float_a_mbf8(-0.0)), "00 00 00 00 00 00 00 00");
}

TEST(Mbf8, BitBassiArrotondatiAlPari) {
  struct Caso {
    const char* byte;
    double atteso;
  };
  const double sopra_uno = std::nextafter(1.0, 2.0);
  const Caso casi[] = {
      {"01 00 00 00 00 00 00 81", 1.0},        // below half: down
      {"03 00 00 00 00 00 00 81", 1.0},        // below half: down
      {"04 00 00 00 00 00 00 81", 1.0},        // tie, 1.0 is even: down
      {"05 00 00 00 00 00 00 81", sopra_uno},  // above half: up
      {"07 00 00 00 00 00 00 81", sopra_uno},
      {"0C 00 00 00 00 00 00 81", std::nextafter(sopra_uno, 2.0)},  // tie, up
      {"0F 00 00 00 00 00 80 81", -std::nextafter(sopra_uno, 2.0)},
      // Rounding up carries into the next power of two.
      {"FC FF FF FF FF FF 7F 81", 2.0},
      // ... except past the largest exponent: 2^127 has no MBF8 field.
      {"FC FF FF FF FF FF 7F FF", std::nextafter(std::ldexp(1.0, 127), 0.0)},
      {"FF FF FF FF FF FF FF FF", -std::nextafter(std::ldexp(1.0, 127), 0.0)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.byte);
    const double v = mbf8_a_float(mbf8(c.byte));
    EXPECT_EQ(v, c.atteso);
    // Written again, the three low bits are zero.
    EXPECT_EQ(float_a_mbf8(v)[0] & 0x07, 0);
  }
  EXPECT_EQ(hex(float_a_mbf8(mbf8_a_float(mbf8("05 00 00 00 00 00 00 81")))),
            "08 00 00 00 00 00 00 81");
}

TEST(Mbf8, FuoriScala) {
  struct Caso {
    double valore;
    const char* messaggio;
  };
  const Caso casi[] = {
      {1e40, "valore fuori scala: 1e+40"},
      {-1e40, "valore fuori scala: -1e+40"},
      {std::ldexp(1.0, 127), "valore fuori scala: 1.7014118346046923e+38"},
      {std::ldexp(1.0, -129), "valore fuori scala: 1.4693679385278594e-39"},
      {std::nextafter(std::ldexp(1.0, -128), 0.0),
       "valore fuori scala: 2.9387358770557184e-39"},
      {1e-300, "valore fuori scala: 1e-300"},
      {std::numeric_limits<double>::denorm_min(),
       "valore fuori scala: 5e-324"},
      {std::numeric_limits<double>::infinity(), "valore fuori scala: inf"},
      {-std::numeric_limits<double>::infinity(), "valore fuori scala: -inf"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.messaggio);
    EXPECT_EQ(test::errore_di([&] { float_a_mbf8(c.valore); }), c.messaggio);
  }
  EXPECT_EQ(test::errore_di([] {
              float_a_mbf8(std::numeric_limits<double>::quiet_NaN());
            }),
            "valore non numerico: nan");
}

// Every finite double with 2^-128 <= |v| < 2^127 survives the round trip:
// random bit patterns over the whole range, and the values at its ends.
TEST(Mbf8, AndataERitorno) {
  const double minimo = std::ldexp(1.0, -128);
  const double massimo = std::ldexp(1.0, 127);
  std::vector<double> valori = {minimo, std::nextafter(minimo, 1.0),
                                std::nextafter(massimo, 0.0), 1.0,
                                std::nextafter(1.0, 0.0), 0.1, 123456.789};
  std::mt19937_64 gen(20260131);
  // Doubles between 2^-128 and 2^127 have biased exponents 895 to 1149.
  std::uniform_int_distribution<std::uint64_t> esponente(895, 1149);
  std::uniform_int_distribution<std::uint64_t> mantissa(0, (1ull << 52) - 1);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bit =
        (esponente(gen) << 52) | mantissa(gen) | (i % 2 ? 1ull << 63 : 0);
    double v = 0;
    std::memcpy(&v, &bit, sizeof v);
    valori.push_back(v);
  }
  for (const double v : valori) {
    for (const double s : {v, -v}) {
      const Mbf8 b = float_a_mbf8(s);
      ASSERT_EQ(b[0] & 0x07, 0) << s;
      ASSERT_EQ(mbf8_a_float(b), s) << fmt::format("{} -> {}", s, hex(b));
    }
  }
}

TEST(InMbf8, Limiti) {
  struct Caso {
    double v;
    bool atteso;
  } casi[] = {
      {0.0, true},         {-0.0, true},         {1.5, true},
      {0x1p-128, true},    {-0x1p-128, true},    {0x1p-129, false},
      {0x1p127, false},    {-0x1p127, false},    {0x1.fffffffffffffp126, true},
      {1e39, false},       {1e-40, false},       {HUGE_VAL, false},
      {std::nan(""), false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(in_mbf8(c.v), c.atteso);
  }
}

}  // namespace
}  // namespace zor
