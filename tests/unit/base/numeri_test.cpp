// Numbers as the files and reports write them and as answers are read:
// fixed notation, the compact style, decimal reading.
#include "base/numeri.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/formato.h"

namespace zor {
namespace {

// "{:>12.Nf}" of \a v, N from 0 to 10, made by the line fields.
std::string largo_12(double v, int decimali) {
  switch (decimali) {
    case 0: return riga(FMT_COMPILE("{:>12.0f}"), v);
    case 1: return riga(FMT_COMPILE("{:>12.1f}"), v);
    case 2: return riga(FMT_COMPILE("{:>12.2f}"), v);
    case 3: return riga(FMT_COMPILE("{:>12.3f}"), v);
    case 4: return riga(FMT_COMPILE("{:>12.4f}"), v);
    case 5: return riga(FMT_COMPILE("{:>12.5f}"), v);
    case 6: return riga(FMT_COMPILE("{:>12.6f}"), v);
    case 7: return riga(FMT_COMPILE("{:>12.7f}"), v);
    case 8: return riga(FMT_COMPILE("{:>12.8f}"), v);
    case 9: return riga(FMT_COMPILE("{:>12.9f}"), v);
    default: return riga(FMT_COMPILE("{:>12.10f}"), v);
  }
}

// Every count of digits, at both of its ends: the count is told from the
// bits, and a power of ten is where it changes.
TEST(Naturale, OgniNumeroDiCifre) {
  std::vector<std::uint64_t> casi = {0, 1, 9,
                                     std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t p = 10; p <= 10000000000000000000ULL; p *= 10) {
    casi.insert(casi.end(), {p - 1, p, p + 1});
    if (p > std::numeric_limits<std::uint64_t>::max() / 10)
      break;
  }
  for (int b = 1; b < 64; ++b)  // where the bits' count changes
    casi.insert(casi.end(), {(1ULL << b) - 1, 1ULL << b});
  for (const std::uint64_t n : casi) {
    char buf[24];
    EXPECT_EQ(std::string(buf, scrivi_naturale(buf, n)), std::to_string(n));
  }
}

TEST(Fisso, ArrotondaComePrintf) {
  struct Caso {
    double v;
    int decimali;
    const char* atteso;
  } casi[] = {
      {1234.5678, 3, "1234.568"},
      {-1234.5678, 3, "-1234.568"},
      {0.0, 3, "0.000"},
      {-0.0, 3, "-0.000"},        /* The sign of zero stays. */
      {-0.0001, 3, "-0.000"},     /* A negative that rounds to zero too. */
      {2.5, 0, "2"},              /* An exact tie goes to the even digit. */
      {3.5, 0, "4"},
      {0.125, 2, "0.12"},         /* 0.125 is exact in binary: a tie. */
      {1.0005, 3, "1.000"},       /* Stored as 1.000499999...: down. */
      {1.0015, 3, "1.002"},       /* Stored as 1.001500000000000056...: up. */
      {99.9996, 3, "100.000"},
      {1e20, 2, "100000000000000000000.00"},
      {7.0, 0, "7"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(fisso(c.v, c.decimali), c.atteso);
  }
}

// Random values of every size and ties at every decimal come out as printf
// writes them.
TEST(Fisso, ComePrintfSuValoriCasuali) {
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> unif(-1.0, 1.0);
  std::uniform_int_distribution<int> esp(-8, 17);
  std::uniform_int_distribution<int> dec(0, 10);
  std::uniform_int_distribution<long long> intero(-100000000, 100000000);
  char atteso[512];
  for (int i = 0; i < 200000; ++i) {
    const int d = dec(gen);
    double v = unif(gen) * std::pow(10.0, esp(gen));
    if (i % 4 == 1)  // binary ties: k / 2^j
      v = static_cast<double>(intero(gen)) / static_cast<double>(1 << (i % 12));
    if (i % 4 == 2)  // decimal halves, which are close to ties
      v = (static_cast<double>(intero(gen)) + 0.5) / std::pow(10.0, d);
    std::snprintf(atteso, sizeof atteso, "%.*f", d, v);
    ASSERT_EQ(fisso(v, d), atteso) << v << " " << d;
    std::string a(atteso);
    ASSERT_EQ(largo_12(v, d),
              std::string(a.size() < 12 ? 12 - a.size() : 0, ' ') + a);
  }
  EXPECT_EQ(fisso(std::numeric_limits<double>::infinity(), 3), "inf");
  EXPECT_EQ(fisso(-std::numeric_limits<double>::quiet_NaN(), 3), "-nan");
}

TEST(FmtNum, Esempi) {
  const struct {
    double v;
    const char* atteso;
  } casi[] = {
      {2.0, "2"},        {1.5, "1.5"},         {100.0, "100"},
      {0.0, "0"},        {-0.00004, "0"},      {-3.25, "-3.25"},
      {1.23456, "1.2346"}, {0.00015, "0.0001"}, {0.00005, "0.0001"},
      {-0.0, "0"},       {1e20, "100000000000000000000"}, {10.0, "10"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(fmt_num(c.v), c.atteso);
  }
}

// Plain decimals, read by the short path, give what strtod gives: signs,
// leading zeros, up to 15 digits and beyond.
TEST(LeggiNumero, ComeStrtod) {
  std::mt19937_64 gen(7);
  std::uniform_int_distribution<int> cifre(1, 18), punto(0, 18), segno(0, 2),
      cifra(0, 9);
  for (int i = 0; i < 100000; ++i) {
    const int s = segno(gen);
    std::string t = s == 0 ? "-" : s == 1 ? "+" : "";
    const int n = cifre(gen);
    const int p = punto(gen);
    for (int k = 0; k < n; ++k) {
      if (k == p)
        t += '.';
      t += static_cast<char>('0' + cifra(gen));
    }
    const double atteso = std::strtod(t.c_str(), nullptr);
    const auto v = leggi_numero(t);
    ASSERT_TRUE(v) << t;
    ASSERT_EQ(std::signbit(*v), std::signbit(atteso)) << t;
    ASSERT_EQ(*v, atteso) << t;
  }
}

// Any byte at any place of a number of any length reads as the syntax
// says, the digits before and after it counted right.
TEST(LeggiNumero, OgniByteInOgniPosto) {
  const std::regex sintassi(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  const std::string cifre = "98765432.1234567890";
  for (std::size_t lun = 1; lun <= cifre.size(); ++lun) {
    for (std::size_t posto = 0; posto < lun; ++posto) {
      for (int b = 0; b < 256; ++b) {
        std::string t = cifre.substr(0, lun);
        t[posto] = static_cast<char>(b);
        std::optional<double> atteso;
        if (std::regex_match(t, sintassi))
          atteso = std::strtod(t.c_str(), nullptr);
        ASSERT_EQ(leggi_numero(t), atteso) << "byte " << b << " al posto " << posto
                                           << " di " << lun;
      }
    }
  }
}

TEST(LeggiNumero, Testi) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* testo;
    std::optional<double> atteso;
  } casi[] = {
      {"12.5", 12.5},     {"+1.5", 1.5},    {"-2", -2.0},
      {".5", 0.5},        {"5.", 5.0},      {"0.1", 0.1},
      {"1e3", 1000.0},    {"1E-2", 0.01},   {"-0", -0.0},
      {"1e400", inf},     {"-1e400", -inf}, {"1e-400", 0.0},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt},
      {"1e", std::nullopt}, {"+", std::nullopt}, {"1.5x", std::nullopt},
      {"++1", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(leggi_numero(c.testo), c.atteso);
  }
}

}  // namespace
}  // namespace zor
