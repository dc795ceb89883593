// The export commands: the PQR file read back, the DXF text height, the
// diskette prompt of the PREGEO booklet.
#include "app/esportazioni.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "base/errore.h"
#include "output/dxf.h"
#include "support/supporto.h"

namespace zor {
namespace {

TEST(CreaDxf, AccantoAlPqr) {
  test::CartellaLavori dir;
  test::scrivi("LAV.PQR", "** 71  Punti di base\r\nA,1,2,3,1,1,1,casa\r\n\x1A");
  test::scrivi("SENZA", "A,1,2,3,1\r\n");
  test::Console con;
  crea_dxf("LAV.PQR", 0.5);
  crea_dxf("SENZA", 0.5);
  EXPECT_EQ(test::leggi("LAV.DXF"),
            testo_dxf({{"A", 1, 2, 3, false, "casa"}}, 0.5));
  EXPECT_TRUE(std::filesystem::exists("SENZA.DXF"));
  EXPECT_EQ(con.uscita(),
            "Scritto " + (dir.percorso() / "LAV.DXF").string() +
                " (1 punti)\nScritto " + (dir.percorso() / "SENZA.DXF").string() +
                " (1 punti)\n");
}

TEST(CreaDxf, ChiedeLAltezza) {
  test::CartellaLavori dir;
  test::scrivi("LAV.PQR", "A,1,2,3,1\r\n");
  test::Console con("x\n2,5\n");
  crea_dxf("LAV.PQR");
  EXPECT_EQ(test::leggi("LAV.DXF"), testo_dxf({{"A", 1, 2, 3, false, ""}}, 2.5));
  EXPECT_EQ(con.uscita(),
            "Altezza testi DXF [0.5]:   valore numerico non valido\n"
            "Altezza testi DXF [0.5]: Scritto " +
                (dir.percorso() / "LAV.DXF").string() + " (1 punti)\n");
}

// The booklet goes to a diskette folder "A:" (here a plain folder named
// "a:" inside the jobs folder): the surveyor is asked to put a disk in
// before anything is written.
#ifndef _WIN32  // on Windows a: and b: are drives, not folder names
TEST(Pregeo, DischettoPrimaDiScrivere) {
  test::CartellaLavori dir;
  Rilievo r("LAV", "251214", "Ver0001", "ElabVer0001");
  r.rec = {Record('S', "S1", 0, 0, 0, 1.55, 0, "VERTICE")};
  salva_rilievo(r);
  Cfg cfg = {{"dir_pregeo", "a:/LIBRETTI"}};
  test::Console con("LAV\n\n\n\n\n01012026\n\n\n");
  pregeo(cfg);
  const std::string out = con.uscita();
  const std::size_t disco =
      out.find("\nINSERISCI UN DISCO - BATTI INVIO PER CONTINUARE");
  const std::size_t scritto = out.find(
      "Scritto " + (dir.percorso() / "a:/LIBRETTI/LAV.DAT").string() +
      " (2 righe)\nControlla in PREGEO la riga 0 (intestazione) prima di "
      "usarlo.\n");
  ASSERT_NE(disco, std::string::npos) << out;
  ASSERT_NE(scritto, std::string::npos) << out;
  EXPECT_LT(disco, scritto);
  EXPECT_EQ(test::leggi("a:/LIBRETTI/LAV.DAT"),
            "0|01012026||1|0010|1|1|INGEGNERE|MILANO|\r\n"
            "1|S1|1.550|VERTICE|\r\n\x1A");
}

TEST(Pregeo, SenzaDischettoNessunMessaggio) {
  test::CartellaLavori dir;
  Rilievo r("LAV", "251214", "Ver0001", "ElabVer0001");
  salva_rilievo(r);
  Cfg cfg = {{"dir_pregeo", "B:/X"}};
  test::Console con("LAV\n\n\n\n\n\n\n\n");
  pregeo(cfg);
  EXPECT_EQ(con.uscita().find("INSERISCI"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("B:/X/LAV.DAT"));
}
#endif

TEST(LeggiPqr, FileAssente) {
  test::CartellaLavori dir;
  EXPECT_THROW(leggi_pqr("NESSUNO.PQR"), Errore);
}

TEST(LeggiPqr, DaFile) {
  test::CartellaLavori dir;
  test::scrivi("X.PQR", "** 71  Punti di base\r\nA,1,2,3,1\r\n\x1A");
  EXPECT_EQ(leggi_pqr("X.PQR"),
            (std::vector<PuntoPqr>{{"A", 1, 2, 3, false, ""}}));
}

}  // namespace
}  // namespace zor
