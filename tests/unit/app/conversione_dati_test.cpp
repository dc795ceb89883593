// Converting a download into a new elaboration on the console: folders,
// sidecar copies, the summary, and the refusals that create nothing.
#include "app/conversione_dati.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

const char* const RIL_ABA =
    "2=A\r\n3=1.5\r\n5=B\r\n7=1\r\n8=2\r\n9=3\r\n5=X\r\n7=1\r\n"
    "2=B\r\n5=A\r\n7=1\r\n8=2\r\n9=3\r\n10=1\r\n$\r\n\x1a";

TEST(CreaElaborazione, RiepilogoECopieAccanto) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL", "2=Z\r\n\x1a");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.RIC", "EDP");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.ZOR", "impostazioni\x1a");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.LIN", "\x01\x02");
  const auto passato = fs::file_time_type::clock::now() - std::chrono::hours(50);
  fs::last_write_time("LAV/Ver0001/ElabVer0001/LAV.ZOR", passato);
  chmod("LAV/Ver0001/ElabVer0001/LAV.ZOR", 0640);
  // The latest elaboration may lie in another download.
  test::scrivi("LAV/Ver0002/LAV.RIL", RIL_ABA);

  std::optional<Rilievo> ril;
  std::string out;
  {
    test::Console con;
    ril = crea_elaborazione("LAV", "Ver0002");
    out = con.uscita();
  }
  ASSERT_TRUE(ril);
  EXPECT_EQ(ril->ver, "Ver0002");
  EXPECT_EQ(ril->elab, "ElabVer0001");
  const std::string prima = "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  " +
                            file_rilievo(*ril).string() + "\n" + titolo_rilievo(*ril) +
                            "\n\n";
  EXPECT_EQ(out, prima +
                     "- DATI LETTI              :    14\n"
                     "- DATI SCARTATI           :     2\n"
                     "- RECORD CONVERTITI       :     4   (2 stazioni, 2 punti)\n"
                     "  > punto B = battuta avanti (stazione successiva)\n"
                     "  < punto A = battuta indietro (stazione precedente)\n");
  EXPECT_EQ(carica_rilievo("LAV", "Ver0002", "ElabVer0001").rec, ril->rec);

  const fs::path zor = "LAV/Ver0002/ElabVer0001/LAV.ZOR";
  EXPECT_EQ(test::leggi(zor), "impostazioni\x1a");
  EXPECT_EQ(fs::last_write_time(zor),
            fs::last_write_time("LAV/Ver0001/ElabVer0001/LAV.ZOR"));
#ifndef _WIN32  // Windows keeps only a read-only flag
  EXPECT_EQ(fs::status(zor).permissions(),
            fs::perms::owner_read | fs::perms::owner_write |
                fs::perms::group_read);
#endif
  EXPECT_EQ(test::leggi("LAV/Ver0002/ElabVer0001/LAV.LIN"), "\x01\x02");

  // Converted again: ElabVer0002 beside it, sidecars from ElabVer0001.
  test::scrivi("LAV/Ver0002/ElabVer0001/LAV.LIN", "nuove linee");
  {
    test::Console con;
    ril = crea_elaborazione("LAV", "Ver0002");
  }
  ASSERT_TRUE(ril);
  EXPECT_EQ(ril->elab, "ElabVer0002");
  EXPECT_EQ(test::leggi("LAV/Ver0002/ElabVer0002/LAV.LIN"), "nuove linee");
  EXPECT_TRUE(fs::exists("LAV/Ver0002/ElabVer0002/LAV.ZOR"));
}

// The newest elaboration lacks the companions that an older one has (a
// conversion killed halfway by an older version; a folder that a kill left
// without its survey is no elaboration at all): the next one gets them back
// from the older, and the summary says so.
TEST(CreaElaborazione, CompagniMancantiRipresi) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL", "2=Z\r\n\x1a");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.RIC", "EDP");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.ZOR", "impostazioni");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.LIN", "linee vecchie");
  test::scrivi("LAV/Ver0001/ElabVer0002/LAV.RIC", "EDP");
  test::scrivi("LAV/Ver0001/ElabVer0002/LAV.LIN", "linee nuove");
  test::scrivi("LAV/Ver0001/ElabVer0003/LAV.ZOR", "mezza copia");
  test::scrivi("LAV/Ver0002/LAV.RIL", RIL_ABA);

  std::string out;
  {
    test::Console con;
    ASSERT_TRUE(crea_elaborazione("LAV", "Ver0002"));
    out = con.uscita();
  }
  EXPECT_EQ(test::leggi("LAV/Ver0002/ElabVer0001/LAV.ZOR"), "impostazioni");
  EXPECT_EQ(test::leggi("LAV/Ver0002/ElabVer0001/LAV.LIN"), "linee nuove");
  const std::string riga =
      "ATTENZIONE: " +
      test::percorso_nativo("LAV/Ver0001/ElabVer0002/LAV.ZOR") +
      " mancava, copiato da " +
      test::percorso_nativo("LAV/Ver0001/ElabVer0001/LAV.ZOR") + "\n";
  EXPECT_TRUE(out.ends_with(riga)) << out;
  EXPECT_EQ(out.find("LAV.LIN"), std::string::npos) << out;
}

TEST(CreaElaborazione, DatiRifiutati) {
  const char* const casi[] = {
      "",                                 // an empty file
      "$\r\n2=A\r\n\x1a",                 // nothing before the $ line
      "5=P\r\n7=1\r\n8=2\r\n9=3\r\n2=A\r\n",  // a point before any station
      "1=info\r\n10=2\r\n",               // no record at all
  };
  for (const char* ril : casi) {
    SCOPED_TRACE(ril);
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL", ril);
    test::Console con;
    EXPECT_FALSE(crea_elaborazione("LAV", "Ver0001"));
    EXPECT_EQ(con.uscita(), "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n");
    EXPECT_TRUE(sottocartelle("LAV/Ver0001", "ElabVer").empty());
  }
}

// A GTS-7 download without its UNITS line: one sight, Hz 123.4550, V
// 88.3020, SD 10.000.
const char* const GTS7_SENZA_UNITA =
    "STN ST1,0\r\nSS P1,0\r\nSD 123.4550,88.3020,10.000\r\n";

const char* const DOMANDA_UNITA =
    "UNITA' NON DICHIARATE NELLO SCARICO (Topcon GTS-7)\n"
    "Proposta: V vicino a 90 (88.3020): gradi DDD.MMSS; distanze in metri\n"
    "Angoli:   1 = gon   2 = gradi DDD.MMSS   3 = gradi decimali\n";

// Each answer reaches the survey file's values and the summary's format
// line; an answer not among the choices is asked again; an empty one, or
// the end of input, takes the proposal.
TEST(CreaElaborazione, UnitaChiesteQuandoNonDichiarate) {
  struct Caso {
    const char* risposte;
    const char* scelte;  // what the screen shows after the angles' menu
    double hz, v, sd;
    const char* unita;
  };
  const Caso casi[] = {
      {"\n\n", "Scelta [2]: Distanze: 1 = metri   2 = piedi\nScelta [1]: \n",
       137.515432099, 98.339506173, 10,
       "angoli in gradi DDD.MMSS, distanze in metri"},
      {"x\n3\n2\n",
       "Scelta [2]:   scelta non valida\nScelta [2]: "
       "Distanze: 1 = metri   2 = piedi\nScelta [1]: \n",
       137.172222222, 98.113333333, 3.048,
       "angoli in gradi decimali, distanze in piedi"},
      {"1\n", "Scelta [2]: Distanze: 1 = metri   2 = piedi\nScelta [1]: \n",
       123.455, 88.302, 10, "angoli in gon, distanze in metri"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.risposte);
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL", GTS7_SENZA_UNITA);
    std::optional<Rilievo> ril;
    std::string out;
    {
      test::Console con(c.risposte);
      ril = crea_elaborazione("LAV", "Ver0001");
      out = con.uscita();
    }
    ASSERT_TRUE(ril);
    const std::string riassunto =
        "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  " +
        file_rilievo(*ril).string() + "\n" + titolo_rilievo(*ril) +
        "\n\n"
        "- DATI LETTI              :     3\n"
        "- DATI SCARTATI           :     0\n"
        "- RECORD CONVERTITI       :     2   (1 stazioni, 1 punti)\n"
        "- FORMATO                 : Topcon GTS-7, " +
        c.unita + " (unità scelte dall'utente)\n";
    EXPECT_EQ(out, std::string(DOMANDA_UNITA) + c.scelte + riassunto);
    const Rilievo salvato = carica_rilievo("LAV", "Ver0001", "ElabVer0001");
    ASSERT_EQ(salvato.rec.size(), 2u);
    EXPECT_NEAR(salvato.rec[1].az, c.hz, 1e-6);
    EXPECT_NEAR(salvato.rec[1].zen, c.v, 1e-6);
    EXPECT_NEAR(salvato.rec[1].dist, c.sd, 1e-6);
    // The summary kept beside the survey is the one on the screen.
    EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0001/LAV.TXT"), riassunto);
  }
}

// Angles that the values settle, in a download that declares its
// distances, ask nothing; a download refused in any units asks nothing
// either.
TEST(CreaElaborazione, NienteDaChiedere) {
  {
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL",
                 "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\n"
                 "ST,ST1,,,,0,,\r\n"
                 "SS,P1,0,10.000,385.4550,88.3020,10:00:00\r\n");
    test::Console con;
    const auto ril = crea_elaborazione("LAV", "Ver0001");
    ASSERT_TRUE(ril);
    EXPECT_NEAR(ril->rec[1].az, 385.455, 1e-9);
    const std::string out = con.uscita();
    EXPECT_TRUE(out.starts_with("CONVERSIONE EFFETTUATA")) << out;
    EXPECT_NE(out.find("- FORMATO                 : Nikon RAW V2.00, angoli "
                       "in gon, distanze in metri (angoli dedotti dai "
                       "valori)\n"),
              std::string::npos)
        << out;
  }
  {
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL", "STN ST1,0\r\nSS P1,0\r\n");
    test::Console con;
    EXPECT_FALSE(crea_elaborazione("LAV", "Ver0001"));
    EXPECT_TRUE(con.uscita().starts_with(
        "CONVERSIONE NON EFFETTUATA - NESSUNA BATTUTA DA CONVERTIRE\n"))
        << con.uscita();
  }
}

// The summary belongs to its own elaboration: the next one writes its own
// and never copies the one before.
TEST(CreaElaborazione, RiassuntoDiOgniElaborazione) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL", RIL_ABA);
  std::string out;
  for (const char* elab : {"ElabVer0001", "ElabVer0002"}) {
    SCOPED_TRACE(elab);
    test::Console con;
    const auto ril = crea_elaborazione("LAV", "Ver0001");
    ASSERT_TRUE(ril);
    EXPECT_EQ(ril->elab, elab);
    EXPECT_EQ(test::leggi(std::string("LAV/Ver0001/") + elab + "/LAV.TXT"),
              con.uscita());
    EXPECT_NE(con.uscita().find(std::string(" - ") + elab + " del "),
              std::string::npos);
  }
}

}  // namespace
}  // namespace zor
