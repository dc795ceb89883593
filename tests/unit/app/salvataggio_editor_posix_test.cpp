// The editors when their save fails: the session's changes survive, the
// user saves again once the cause is gone, and a session that nobody can
// save any more goes to the rescue folder.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "archive/archivio.h"
#include "app/gestione_rilievo.h"
#include "app/gestione_tipologie.h"
#include "archive/tipologie.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// A new station NUOVA at the end: the editor's answers up to its question
// whether to save.
const std::string NUOVA_STAZIONE = "LAV\nN\nNUOVA\n\n\n\n\n";

void prepara() {
  Rilievo ril("LAV", "261015", "Ver0001", "ElabVer0001");
  ril.rec = {Record('S', "A", 0, 0, 0, 1.5), Record('.', "P1", 70, 90, 100)};
  salva_rilievo(ril);
}

std::vector<std::string> stazioni() {
  std::vector<std::string> n;
  for (const Record& r : carica_rilievo("LAV", "Ver0001", "ElabVer0001").rec)
    if (r.stazione())
      n.push_back(r.nome);
  return n;
}

TEST(SalvataggioEditor, DiscoPienoPoiSalvaDiNuovo) {
  test::CartellaLavori dir;
  prepara();
  Cfg cfg;
  std::string schermo;
  {
    // Save (fails), Enter, leave the editor again, save again.
    test::Console con(NUOVA_STAZIONE + "S\n\n\nS\n\n");
    test::Guasto g(test::Passo::SCRIVI, ENOSPC);
    gestione_rilievo(cfg);
    EXPECT_TRUE(g.scattato());
    schermo = con.uscita();
  }
  EXPECT_NE(schermo.find("SALVATAGGIO NON RIUSCITO: Impossibile scrivere " +
                         test::percorso_nativo(
                             "LAV/Ver0001/ElabVer0001/LAV.RIC") +
                         ": No space left on device\n"
                         "Le modifiche sono ancora tutte qui: rimuovi la "
                         "causa e salva di nuovo uscendo dal rilievo.\n"),
            std::string::npos)
      << schermo;
  EXPECT_NE(schermo.find("Salvato.\n"), std::string::npos) << schermo;
  EXPECT_EQ(stazioni(), (std::vector<std::string>{"A", "NUOVA"}));
}

TEST(SalvataggioEditor, FineInputFiniscenelRecupero) {
  test::CartellaLavori dir;
  prepara();
  const std::string prima = test::leggi("LAV/Ver0001/ElabVer0001/LAV.RIC");
  Cfg cfg;
  test::Console con(NUOVA_STAZIONE);
  test::Guasto g(test::Passo::SCRIVI, ENOSPC);
  try {
    gestione_rilievo(cfg);
    ADD_FAILURE() << "no failure";
  } catch (const Errore& e) {
    EXPECT_EQ(std::string(e.what()).rfind("modifiche salvate solo in " +
                                              test::percorso_nativo(
                                                  "RECUPERO/LAV_"),
                                          0),
              0u)
        << e.what();
  }
  EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0001/LAV.RIC"), prima);
  const fs::path rec = fs::directory_iterator("RECUPERO")->path();
  const Rilievo salvato = Rilievo::da_byte(test::leggi_byte(rec / "LAV.RIC"),
                                           "LAV", "", "", "");
  ASSERT_EQ(salvato.rec.size(), 3u);
  EXPECT_EQ(salvato.rec[2].nome, "NUOVA");
}

// A date whose bytes are no date once locked the survey: now it is
// replaced with today's, after the user agrees, or the editor comes back.
TEST(SalvataggioEditor, DataNonValida) {
  test::CartellaLavori dir;
  prepara();
  const fs::path file = "LAV/Ver0001/ElabVer0001/LAV.RIC";
  std::string byte = test::leggi(file);
  byte[7] = '\xE0';
  test::scrivi(file, byte);
  const std::string oggi = data_odierna();
  Cfg cfg;
  std::string schermo;
  {
    // Refused once (back to the editor), then accepted.
    test::Console con(NUOVA_STAZIONE + "S\nN\n\n\nS\nS\n\n");
    gestione_rilievo(cfg);
    schermo = con.uscita();
  }
  const std::string domanda =
      "La data del rilievo (15/10/\xEF\xBF\xBD" "6) non è valida: la "
      "sostituisco con quella di oggi (" +
      oggi.substr(4, 2) + "/" + oggi.substr(2, 2) + "/" + oggi.substr(0, 2) +
      ")? (S/N) [S]: ";
  EXPECT_NE(schermo.find(domanda +
                         "Senza una data valida il rilievo non si può "
                         "salvare.\n"),
            std::string::npos)
      << schermo;
  EXPECT_NE(schermo.find("Salvato.\n"), std::string::npos) << schermo;
  const Rilievo r = carica_rilievo("LAV", "Ver0001", "ElabVer0001");
  EXPECT_EQ(r.data, oggi);
  EXPECT_EQ(stazioni(), (std::vector<std::string>{"A", "NUOVA"}));
}

// A header that counts one record in a file of two: opening says so and
// shows both, the save keeps both (and the new station), and the file as it
// was stays beside it, once.
TEST(SalvataggioEditor, TestataCheContaMenoRecord) {
  test::CartellaLavori dir;
  prepara();
  const fs::path file = "LAV/Ver0001/ElabVer0001/LAV.RIC";
  std::string byte = test::leggi(file);
  byte[84] = '\x01';
  test::scrivi(file, byte);
  Cfg cfg;
  std::string schermo;
  {
    test::Console con(NUOVA_STAZIONE + "S\n\n");
    gestione_rilievo(cfg);
    schermo = con.uscita();
  }
  EXPECT_NE(schermo.find("ATTENZIONE: la testata di " + file.string() +
                         " indica 1 record, il file ne contiene 2: caricati "
                         "tutti i 2\n"),
            std::string::npos)
      << schermo;
  EXPECT_NE(schermo.find("- N. stazioni inserite :    1           - N. punti "
                         "di dettaglio :     1\n"),
            std::string::npos)
      << schermo;
  EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0001/LAV.BAK"), byte);
  const Rilievo r = carica_rilievo("LAV", "Ver0001", "ElabVer0001");
  ASSERT_EQ(r.rec.size(), 3u);
  EXPECT_EQ(r.rec[1].nome, "P1");
  EXPECT_EQ(test::leggi(file)[84], '\x03');
  // A later save of the now consistent file leaves the copy alone.
  {
    test::Console con(std::string("LAV\nN\nALTRA\n\n\n\n\nS\n\n"));
    gestione_rilievo(cfg);
  }
  EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0001/LAV.BAK"), byte);
  EXPECT_EQ(carica_rilievo("LAV", "Ver0001", "ElabVer0001").rec.size(), 4u);
}

TEST(SalvataggioEditor, TipologieDiscoPieno) {
  test::CartellaLavori dir;
  Cfg cfg;
  std::string schermo;
  {
    // Code 7 added; the save fails; Enter; leave again; save again.
    test::Console con("7\nPALO\n1\n1\n1\n\nS\n\n\nS\n\n");
    test::Guasto g(test::Passo::SCRIVI, ENOSPC);
    gestione_tipologie(cfg);
    EXPECT_TRUE(g.scattato());
    schermo = con.uscita();
  }
  EXPECT_NE(schermo.find("SALVATAGGIO NON RIUSCITO: Impossibile scrivere "
                         "TIPO.DAT: No space left on device\n"),
            std::string::npos)
      << schermo;
  EXPECT_EQ(carica_tipologie().descr(7), "PALO");
}

}  // namespace
}  // namespace zor
