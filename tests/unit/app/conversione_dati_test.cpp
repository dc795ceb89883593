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

}  // namespace
}  // namespace zor
