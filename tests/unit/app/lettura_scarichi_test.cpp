// A stored download read by its reader: the conversion's outcome.
#include "app/lettura_scarichi.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

// The conversion itself says what it came to and writes nothing on the
// screen: the command prints it.
TEST(ElaboraScarico, EsitoSenzaSchermo) {
  using R = Elaborazione::Rifiuto;
  struct Caso {
    const char* ril;
    R rifiuto;
    const char* prima_riga;
  };
  const Caso casi[] = {
      {"2=A\r\n5=P\r\n7=1\r\n8=2\r\n9=3\r\n\x1a", R::NESSUNO, ""},
      {"PUNTO;1;2\r\n", R::FORMATO, "PUNTO;1;2"},
      {"", R::FORMATO, ""},
      {"0=area\r\n5=K\r\n2=ST1\r\n", R::NESSUNA_BATTUTA, ""},
      {"0=area\r\n5=K\r\n37=1\r\n38=2\r\n", R::SOLO_COORDINATE, ""},
      {"5=P\r\n7=1\r\n8=2\r\n9=3\r\n2=A\r\n", R::DATI_ERRATI, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.ril);
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL", c.ril);
    test::scrivi("LAV/Ver0001/ElabVer0001/LAV.RIC", "EDP");
    test::scrivi("LAV/Ver0001/ElabVer0001/LAV.ZOR", "");
    test::Console con;
    const Elaborazione e = elabora_scarico("LAV", "Ver0001", "260317");
    EXPECT_EQ(con.uscita(), "");
    EXPECT_EQ(e.rifiuto, c.rifiuto);
    EXPECT_EQ(e.prima_riga, c.prima_riga);
    EXPECT_EQ(e.conversione.has_value(), c.rifiuto != R::FORMATO);
    if (c.rifiuto == R::NESSUNO) {
      EXPECT_EQ(e.conversione->ril.elab, "ElabVer0002");
      // The survey file holds the date it was given.
      EXPECT_EQ(carica_rilievo("LAV", "Ver0001", "ElabVer0002").data,
                "260317");
      EXPECT_EQ(e.vuoti, std::vector<std::string>{test::percorso_nativo(
                             "LAV/Ver0001/ElabVer0001/LAV.ZOR")});
    } else {
      EXPECT_EQ(sottocartelle("LAV/Ver0001", "ElabVer"),
                std::vector<std::string>{"ElabVer0001"});
    }
  }
}

// A download that would make more records than a survey file holds is
// refused with its reason and no elaboration: another maker's beyond 32 MB
// before it is read (here 40 MB of holes after a GSI line), and one just
// over the records as soon as the reader reaches the record too many.
TEST(ElaboraScarico, TroppoGrandePerUnRilievo) {
  const auto errore = [] {
    try {
      elabora_scarico("LAV", "Ver0001", "260317");
    } catch (const Errore& e) {
      return std::string(e.what());
    }
    return std::string("convertito");
  };
  {
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL",
                 "*110001+00000000000000P1 21.324+0000000012345678\r\n");
    std::filesystem::resize_file("LAV/Ver0001/LAV.RIL",
                                 std::uintmax_t{40} << 20);
    EXPECT_EQ(errore(),
              "scarico di 40 MB: troppo grande per un rilievo (al massimo "
              "32767 record, 32 MB di scarico)");
    EXPECT_EQ(punti_salvati("LAV", "Ver0001"), 0u);
    EXPECT_EQ(sottocartelle("LAV/Ver0001", "ElabVer"),
              std::vector<std::string>{});
  }
  {
    test::CartellaLavori dir;
    std::string gsi;
    for (int i = 1; i <= 32769; ++i)
      gsi += fmt::format(
          "*110001+{:016} 21.322+0000000012345678 22.322+0000000009876543 "
          "31..00+0000000000012345\r\n",
          i);
    test::scrivi("LAV/Ver0001/LAV.RIL", gsi);
    EXPECT_EQ(errore(),
              "troppi record nel rilievo: più di 32767 alla riga 32769, "
              "conversione interrotta");
    EXPECT_EQ(sottocartelle("LAV/Ver0001", "ElabVer"),
              std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace zor
