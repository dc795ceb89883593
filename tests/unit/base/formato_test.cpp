// The fields of the report and export lines, as fmt writes them.
#include "base/formato.h"

#include <limits>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace zor {
namespace {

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
