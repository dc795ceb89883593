// The editors' number prompts: values the survey file can hold, asked again
// when out of range.
#include "app/domande.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

// Numbers too large or too small for the survey file and a non-number are each refused with a
// message and the prompt again; a comma counts as the decimal point, so 12,5 gives 12.5.
TEST(ChiediValore, FuoriScalaChiestoDiNuovo) {
  test::Console con("1e39\n1e-40\nx\n12,5\n");
  EXPECT_EQ(chiedi_valore("Zenit (gon)", 100.0), 12.5);
  EXPECT_EQ(con.uscita(),
            "Zenit (gon) [100]:   valore numerico non valido\n"
            "Zenit (gon) [100]:   valore numerico non valido\n"
            "Zenit (gon) [100]:   valore numerico non valido\n"
            "Zenit (gon) [100]: ");
}

// 32768 and -32769 lie just outside 16 bits and 5.0 is not an integer, so each is refused; -32768,
// the lowest 16-bit value, is accepted.
TEST(ChiediInt16, FuoriScalaChiestoDiNuovo) {
  test::Console con("32768\n-32769\n5.0\n-32768\n");
  EXPECT_EQ(chiedi_int16("Codice tipologia", 7), -32768);
  EXPECT_EQ(con.uscita(),
            "Codice tipologia [7]:   numero intero non valido\n"
            "Codice tipologia [7]:   numero intero non valido\n"
            "Codice tipologia [7]:   numero intero non valido\n"
            "Codice tipologia [7]: ");
}

// The only line is refused and no input is left, so the default 1 is returned instead of asking
// again.
TEST(ChiediInt16, FineInputDaIlDefault) {
  test::Console con("99999\n");
  EXPECT_EQ(chiedi_int16("GEO. (geometria)", 1), 1);
}

}  // namespace
}  // namespace zor
