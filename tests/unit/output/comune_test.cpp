// Fixed notation of the export files.
#include "output/comune.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace zor {
namespace {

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
    std::string s;
    metti_fisso(s, v, d, 12);
    std::string a(atteso);
    ASSERT_EQ(s, std::string(a.size() < 12 ? 12 - a.size() : 0, ' ') + a);
  }
  EXPECT_EQ(fisso(std::numeric_limits<double>::infinity(), 3), "inf");
  EXPECT_EQ(fisso(-std::numeric_limits<double>::quiet_NaN(), 3), "-nan");
}

TEST(Metti, CampiConLarghezza) {
  std::string s = "|";
  metti_fisso(s, 12.3456, 3, 9);
  metti_fisso(s, -0.0001, 3, 6);
  metti_fisso(s, 1234567.125, 3, 6);  // wider than the field: whole
  metti_intero(s, 7, 2);
  metti_intero(s, -123, 2);
  metti_testo(s, "P1", 6);
  metti_testo(s, "SPIGOLO NORD", 20, 7);
  metti_testo(s, "ABCDEFGH", 5);
  s += '|';
  EXPECT_EQ(s, "|   12.346-0.0001234567.125 7-123P1    SPIGOLO             "
               "ABCDEFGH|");
}

// Widths and cuts count characters: "città" is five of them in six bytes.
TEST(Metti, TestoNonAsciiContaICaratteri) {
  std::string s;
  metti_testo(s, "città", 8);
  s += '|';
  metti_testo(s, "perché sì", 20, 6);
  s += '|';
  EXPECT_EQ(s, "città   |perché              |");
}

// Text of one- and two-byte characters is padded and cut without fmt; the
// result is fmt's for every kind of text, wide, malformed and cut ones too.
TEST(Metti, TestoComeFmt) {
  const char* testi[] = {"",          "P1",        "città",
                         "ΑΒΓΔ ΩΣ",   "Ünïcödé",   "\xE2\x94\x80 box",
                         "\xC3",      "a\xC3(b",   "\x80\x80",
                         "日本語",    "perché sì", "SPIGOLO NORD-EST 12345"};
  for (const char* t : testi) {
    for (const int larghezza : {0, 3, 8, 20}) {
      for (const int massimo : {-1, 0, 2, 5, 26}) {
        SCOPED_TRACE(fmt::format("{} {} {}", t, larghezza, massimo));
        std::string s;
        metti_testo(s, t, larghezza, massimo);
        const std::string atteso =
            massimo >= 0
                ? fmt::format("{:<{}.{}}", t, larghezza, massimo)
                : fmt::format("{:<{}}", t, larghezza);
        EXPECT_EQ(s, atteso);
      }
    }
  }
}

TEST(Metti, InteriEstremi) {
  for (const long long v : {0LL, 9LL, 10LL, -99LL, 100LL, 1234567890123LL,
                            std::numeric_limits<long long>::max(),
                            std::numeric_limits<long long>::min()}) {
    std::string s;
    metti_intero(s, v, 5);
    EXPECT_EQ(s, fmt::format("{:>5}", v));
  }
}

}  // namespace
}  // namespace zor
