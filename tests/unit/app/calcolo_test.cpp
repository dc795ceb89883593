// The computation's questions on the console.
#include "app/calcolo.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

// A station record with only the instrument height h set; the other numeric fields are zero.
Record stazione(std::string nome, double h = 0.0) {
  return Record('S', std::move(nome), 0, 0, 0, h);
}

TEST(Calcolo, DialogoSullaConsole) {
  Rilievo ril("LAV");
  ril.rec = {stazione("A1"), Record('.', "P", 0, 100, 10)};
  // "10,5" gives Est 10.5 through the decimal comma; "x" is refused for Nord and retried with
  // "20"; the empty lines take the defaults for Quota and the correction angle.
  test::Console con("10,5\nx\n20\n\n\n");
  const Calcolo c = calcola(ril);
  EXPECT_EQ(con.uscita(),
            "\nSTAZIONE A1 \n"
            "  Est   [0]:   Nord  [0]:   valore numerico non valido\n"
            "  Nord  [0]:   Quota [0]: "
            "ORIENTAMENTO stazione A1\n"
            "  Angolo di correzione (gon) [0]: ");
  EXPECT_EQ(c.stazioni.at(0).e, 10.5);
  EXPECT_EQ(c.stazioni.at(0).n, 20.0);
}

}  // namespace
}  // namespace zor
