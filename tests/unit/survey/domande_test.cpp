// The editors' number prompts: values the survey file can hold, asked again
// when out of range.
#include "survey/domande.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

// Zero of either sign passes, as do magnitudes from 2^-128 up to just below 2^127; 2^-129, 2^127,
// infinity and NaN fail.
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

TEST(ChiediValore, FuoriScalaChiestoDiNuovo) {
  // 1e39 and 1e-40 fall out of range and x is no number; the comma in "12,5" is read as a decimal
  // point.
  test::Console con("1e39\n1e-40\nx\n12,5\n");
  EXPECT_EQ(chiedi_valore("Zenit (gon)", 100.0), 12.5);
  EXPECT_EQ(con.uscita(),
            "Zenit (gon) [100]:   valore numerico non valido\n"
            "Zenit (gon) [100]:   valore numerico non valido\n"
            "Zenit (gon) [100]:   valore numerico non valido\n"
            "Zenit (gon) [100]: ");
}

TEST(ChiediInt16, FuoriScalaChiestoDiNuovo) {
  // 32768 and −32769 lie outside 16 bits, "5.0" is not written as an integer, and −32768 is the
  // lowest value accepted.
  test::Console con("32768\n-32769\n5.0\n-32768\n");
  EXPECT_EQ(chiedi_int16("Codice tipologia", 7), -32768);
  EXPECT_EQ(con.uscita(),
            "Codice tipologia [7]:   numero intero non valido\n"
            "Codice tipologia [7]:   numero intero non valido\n"
            "Codice tipologia [7]:   numero intero non valido\n"
            "Codice tipologia [7]: ");
}

TEST(ChiediInt16, FineInputDaIlDefault) {
  // After the one refused answer the input ends, and the default 1 is returned.
  test::Console con("99999\n");
  EXPECT_EQ(chiedi_int16("GEO. (geometria)", 1), 1);
}

}  // namespace
}  // namespace zor
