// The companion files of an elaboration (.ZOR, .LIN) under faults: a copy
// is whole or absent, its failure names the file and the cause, and an
// empty companion is never carried forward.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversione_dati.h"
#include "base/errore.h"
#include "platform/file.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using Nomi = std::vector<std::string>;

TEST(CopiaCompagni, GuastoAOgniPasso) {
  test::CartellaLavori dir;
  const std::string dati(70000, 'z');
  test::scrivi("A.LIN", dati);
  for (const auto& c : test::casi_guasto()) {
    SCOPED_TRACE(c.nome);
    // Reading the source closes a file before the copy's own close.
    if (c.passo == test::Passo::CHIUDI)
      continue;
    fs::create_directories("nuova");
    {
      test::Guasto g(c.passo, c.errore);
      try {
        piattaforma::copia_con_data("A.LIN", "nuova/A.LIN");
        ADD_FAILURE() << "no failure";
      } catch (const Errore& e) {
        EXPECT_EQ(std::string(e.what())
                      .rfind("Impossibile scrivere " +
                                 test::percorso_nativo("nuova/A.LIN") + ": ",
                             0),
                  0u)
            << e.what();
      }
      EXPECT_TRUE(g.scattato());
    }
    EXPECT_EQ(test::contenuto("nuova"), Nomi{});
    fs::remove_all("nuova");
  }
  fs::create_directories("nuova");
  {
    test::Guasto g(test::Passo::SCRIVI, ENOSPC);
    EXPECT_THROW(piattaforma::copia_con_data("A.LIN", "nuova/A.LIN"), Errore);
  }
  piattaforma::copia_con_data("A.LIN", "nuova/A.LIN");
  EXPECT_EQ(test::leggi("nuova/A.LIN"), dati);
}

TEST(CopiaCompagni, DiscoPienoDiceSpazioEsaurito) {
  test::CartellaLavori dir;
  test::scrivi("A.ZOR", "impostazioni");
  test::Guasto g(test::Passo::SCRIVI, ENOSPC);
  try {
    piattaforma::copia_con_data("A.ZOR", "B.ZOR");
    ADD_FAILURE() << "no failure";
  } catch (const Errore& e) {
    EXPECT_EQ(std::string(e.what()),
              "Impossibile scrivere B.ZOR: No space left on device");
  }
  EXPECT_FALSE(fs::exists("B.ZOR"));
}

TEST(CopiaCompagni, VuotoNonPassaAvanti) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL", "2=A\r\n5=P\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.RIC", "EDP");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.ZOR", "");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.LIN", "linee");
  std::string out;
  {
    test::Console con;
    ASSERT_TRUE(crea_elaborazione("LAV", "Ver0001"));
    out = con.uscita();
  }
  EXPECT_EQ(test::contenuto("LAV/Ver0001/ElabVer0002"),
            (Nomi{"LAV.LIN", "LAV.RIC", "LAV.TXT"}));
  EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0002/LAV.LIN"), "linee");
  EXPECT_NE(out.find("ATTENZIONE: " +
                     test::percorso_nativo("LAV/Ver0001/ElabVer0001/LAV.ZOR") +
                     " è vuoto, non copiato\n"),
            std::string::npos)
      << out;
}

// A conversion broken at each file it writes leaves the whole elaboration
// or none: never a survey without the companions, which the conversions
// after it would no longer carry forward.
TEST(CopiaCompagni, ElaborazioneInteraONessuna) {
  for (int dopo = 0; dopo < 3; ++dopo) {
    SCOPED_TRACE(dopo);
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL",
                 "2=A\r\n5=P\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
    test::scrivi("LAV/Ver0001/ElabVer0001/LAV.RIC", "EDP");
    test::scrivi("LAV/Ver0001/ElabVer0001/LAV.ZOR", "impostazioni");
    test::scrivi("LAV/Ver0001/ElabVer0001/LAV.LIN", "linee");
    {
      test::Console con;
      test::Guasto g(test::Passo::RINOMINA, EACCES, dopo);
      EXPECT_THROW(crea_elaborazione("LAV", "Ver0001"), Errore);
      EXPECT_TRUE(g.scattato());
    }
    EXPECT_EQ(test::contenuto("LAV/Ver0001"), (Nomi{"ElabVer0001", "LAV.RIL"}));
    std::string out;
    {
      test::Console con;
      ASSERT_TRUE(crea_elaborazione("LAV", "Ver0001"));
      out = con.uscita();
    }
    EXPECT_EQ(test::contenuto("LAV/Ver0001/ElabVer0002"),
              (Nomi{"LAV.LIN", "LAV.RIC", "LAV.TXT", "LAV.ZOR"}));
    EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0002/LAV.ZOR"), "impostazioni");
    EXPECT_EQ(out.find("ATTENZIONE"), std::string::npos) << out;
  }
}

// The summary is written after the survey, atomically: when its file
// fails, the elaboration stands whole, the summary was on the screen, no
// half file or temporary file is left, and the error names the file.
TEST(CopiaCompagni, RiassuntoNonScrittoLasciaLElaborazione) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL", "2=A\r\n5=P\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
  std::string out;
  {
    test::Console con;
    // The survey's rename passes, the summary's fails.
    test::Guasto g(test::Passo::RINOMINA, EACCES, 1);
    try {
      crea_elaborazione("LAV", "Ver0001");
      ADD_FAILURE() << "no failure";
    } catch (const Errore& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(
          "Impossibile scrivere " +
          test::percorso_nativo("LAV/Ver0001/ElabVer0001/LAV.TXT") + ": "))
          << e.what();
    }
    EXPECT_TRUE(g.scattato());
    out = con.uscita();
  }
  EXPECT_TRUE(out.starts_with("CONVERSIONE EFFETTUATA CON SUCCESSO")) << out;
  EXPECT_EQ(test::contenuto("LAV/Ver0001/ElabVer0001"), Nomi{"LAV.RIC"});
  // Converted again, the next elaboration gets its summary.
  {
    test::Console con;
    ASSERT_TRUE(crea_elaborazione("LAV", "Ver0001"));
    EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0002/LAV.TXT"), con.uscita());
  }
}

}  // namespace
}  // namespace zor
