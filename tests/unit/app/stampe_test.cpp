// The report commands: a survey without stations, stations without
// observations.
#include "app/stampe.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "support/supporto.h"

namespace zor {
namespace {

TEST(StampaRilievo, SenzaStazioni) {
  test::CartellaLavori dir;
  Rilievo ril("LAV", "261015", "Ver0001", "ElabVer0001");
  ril.rec = {Record('.', "P")};
  salva_rilievo(ril);
  Cfg cfg;
  test::Console con("LAV\n\n");
  stampa_rilievo(cfg);
  EXPECT_TRUE(con.uscita().ends_with(
      "NON ESISTONO STAZIONI\n\nBATTI INVIO PER CONTINUARE"));
  EXPECT_FALSE(std::filesystem::exists("LAV/Ver0001/ElabVer0001/LAV.PRN"));
}

TEST(StampaRilievo, StazioniSenzaOsservazioni) {
  // Nothing is asked and the file holds only the end-of-file byte.
  test::CartellaLavori dir;
  Rilievo ril("LAV", "261015", "Ver0001", "ElabVer0001");
  ril.rec = {Record('S', "A"), Record('S', "B")};
  salva_rilievo(ril);
  Cfg cfg;
  test::Console con("LAV\nF\n\n");
  stampa_rilievo(cfg);
  EXPECT_NE(con.uscita().find("del 15/10/2026\n\nDevice di stampa:"),
            std::string::npos);
  EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0001/LAV.PRN"), "\x1A");
}

}  // namespace
}  // namespace zor
