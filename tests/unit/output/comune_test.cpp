// Fixed notation of the export files, and the fields of their lines.
#include "base/formato.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/numeri.h"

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

TEST(Campi, ConLarghezza) {
  const std::string s =
      riga(FMT_COMPILE("|{:>9.3f}{:>6.3f}{:>6.3f}{:>2}{:>2}{:<6}{:<20.7}"
                       "{:<5}|"),
           12.3456, -0.0001, 1234567.125, 7, -123, "P1", "SPIGOLO NORD",
           "ABCDEFGH");
  EXPECT_EQ(s, "|   12.346-0.0001234567.125 7-123P1    SPIGOLO             "
               "ABCDEFGH|");
}

// Widths and cuts count characters: "città" is five of them in six bytes.
TEST(Campi, TestoNonAsciiContaICaratteri) {
  EXPECT_EQ(riga(FMT_COMPILE("{:<8}|{:<20.6}|"), "città", "perché sì"),
            "città   |perché              |");
}

// \a formato (made with FMT_COMPILE) gives what fmt gives for the same
// string, for each of \a valori.
template <typename F, typename T, std::size_t N>
void come_fmt(F formato, const T (&valori)[N]) {
  const fmt::string_view f(formato);
  for (const T& v : valori) {
    const std::string atteso = fmt::format(fmt::runtime(f), v);
    SCOPED_TRACE(fmt::format("{} -> {}", std::string_view(f.data(), f.size()),
                             atteso));
    EXPECT_EQ(riga(formato, v), atteso);
  }
}

// Text of one- and two-byte characters is padded and cut without fmt; the
// result is fmt's for every kind of text, wide, malformed and cut ones too.
TEST(Campi, TestoComeFmt) {
  const std::string_view testi[] = {
      "",          "P1",        "città",     "ΑΒΓΔ ΩΣ",
      "Ünïcödé",   "\xE2\x94\x80 box",       "\xC3",     "a\xC3(b",
      "\x80\x80",  "ab\x80\x80" "c", "日本語",    "perché sì",
      "SPIGOLO NORD-EST 12345",  "╔═╗ ░▒▓ αßΓπ ±≥≤÷≈°∙√ⁿ²■"};
  come_fmt(FMT_COMPILE("{}"), testi);
  come_fmt(FMT_COMPILE("{:3}"), testi);
  come_fmt(FMT_COMPILE("{:<8}"), testi);
  come_fmt(FMT_COMPILE("{:<20}"), testi);
  come_fmt(FMT_COMPILE("{:>8}"), testi);
  come_fmt(FMT_COMPILE("{:.0}"), testi);
  come_fmt(FMT_COMPILE("{:.2}"), testi);
  come_fmt(FMT_COMPILE("{:<3.5}"), testi);
  come_fmt(FMT_COMPILE("{:<8.2}"), testi);
  come_fmt(FMT_COMPILE("{:<20.20}"), testi);
  come_fmt(FMT_COMPILE("{:<26.26}"), testi);
  come_fmt(FMT_COMPILE("{:>20.5}"), testi);
}

// Numbers are written by scrivi_fisso, and come out as fmt writes them:
// the edges of the double, values past any width, and a plain "{}".
TEST(Campi, NumeriComeFmt) {
  constexpr double grande = std::numeric_limits<double>::max();
  const double valori[] = {0.0,
                           -0.0,
                           1.0005,
                           -1234.5678,
                           99.9996,
                           2.5,
                           1e20,
                           -1e-300,
                           9007199254740993.0,
                           grande,
                           -grande,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  come_fmt(FMT_COMPILE("{:.0f}"), valori);
  come_fmt(FMT_COMPILE("{:.3f}"), valori);
  come_fmt(FMT_COMPILE("{:>9.4f}"), valori);
  come_fmt(FMT_COMPILE("{:>16.3f}"), valori);
  come_fmt(FMT_COMPILE("{:<10.2f}"), valori);
  come_fmt(FMT_COMPILE("{:f}"), valori);
  come_fmt(FMT_COMPILE("{:>400.20f}"), valori);
  come_fmt(FMT_COMPILE("{}"), valori);
}

TEST(Campi, InteriEstremi) {
  const long long valori[] = {0LL, 9LL, 10LL, -99LL, 100LL, 1234567890123LL,
                              std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min()};
  come_fmt(FMT_COMPILE("{:>5}"), valori);
  come_fmt(FMT_COMPILE("{:#b}"), valori);
  constexpr auto grande = std::numeric_limits<unsigned long long>::max();
  EXPECT_EQ(riga(FMT_COMPILE("{:#b}|{}|{:<3}|{:>2}"), grande, 'x', true, 'y'),
            fmt::format("{:#b}|{}|{:<3}|{:>2}", grande, 'x', true, 'y'));
}

// A line may be longer than the buffer on the stack: wide fields, long
// texts, the longest numbers, all in one.
TEST(Campi, RigaLunga) {
  const std::string lungo(5000, 'x');
  constexpr double grande = std::numeric_limits<double>::max();
  EXPECT_EQ(riga(FMT_COMPILE("{:<6000}|{:>400.20f}|{:.20f}|{:<20.3}|{}{}"),
                 lungo, -grande, grande, "abcdef", lungo, grande),
            fmt::format("{:<6000}|{:>400.20f}|{:.20f}|{:<20.3}|{}{}", lungo,
                        -grande, grande, "abcdef", lungo, grande));
}

// The most a format adds to a line: its own length and every number in
// its fields.
TEST(Campi, MisuraDelFormato) {
  static_assert(campi::misura_formato("ab") == 2);
  static_assert(campi::misura_formato("{:>9.4f}") == 8 + 9 + 4);
  static_assert(campi::misura_formato("{{12}}{}") == 8);
  static_assert(campi::misura_formato("! {:<20} !") == 10 + 20);
}

}  // namespace
}  // namespace zor
