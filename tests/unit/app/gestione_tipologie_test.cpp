// The typology table editor and its listings.
#include "app/gestione_tipologie.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/versione.h"
#include "archive/tipologie.h"
#include "support/supporto.h"
#include "survey/elenco_tipologie.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// Code 40 has a 30-character description and attributes of more than one digit, one of them
// negative; 99 is the highest code the editor accepts (1-99).
Tipologie cinque() {
  Tipologie tip;
  tip.tab[1] = {"PICCHETTO", 1, 2, 3};
  tip.tab[5] = {"SPIGOLO FABBRICATO", 2, 1, 14};
  tip.tab[12] = {"ALBERO", 1, 1, 1};
  tip.tab[40] = {"DESCRIZIONE LUNGA TRENTA CARAT", 100, -10, 7};
  tip.tab[99] = {"ULTIMO", 0, 0, 0};
  return tip;
}

// The left column fills first: with five codes it gets 1, 5 and 12, and the right column gets 40
// and 99. A row with no right entry keeps its padded left half, 38 characters wide. An empty table
// gives no rows.
TEST(RigheElencoTipologie, DueColonne) {
  const std::vector<std::string> atteso = {
      "  1 PICCHETTO                          40 DESCRIZIONE LUNGA TRENTA CARAT",
      "  5 SPIGOLO FABBRICATO                 99 ULTIMO",
      " 12 ALBERO                            ",
  };
  EXPECT_EQ(righe_elenco_tipologie(cinque()), atteso);
  EXPECT_EQ(atteso[2].size(), 38u);
  EXPECT_TRUE(righe_elenco_tipologie(Tipologie{}).empty());
}

const std::string SEP(80, '-');
const std::string TESTATA =
    "!  CODICE  !           DESCRIZIONE            !GEOMETRIA ! QUALITA' "
    "!SIM. GRAF.!";

// Only codes 2 to 40 are printed, so 1 and 99 are left out. Descriptions are cut to 27 characters,
// and the table closes with a separator and two empty lines.
TEST(RigheStampaTipologie, Intervallo) {
  const std::vector<std::string> atteso = {
      SEP,
      TESTATA,
      SEP,
      "!     5    !       SPIGOLO FABBRICATO         !     2    !     1    !    14    !",
      "!    12    !       ALBERO                     !     1    !     1    !     1    !",
      "!    40    !       DESCRIZIONE LUNGA TRENTA CA!    100    !    -10    !     7    !",
      SEP,
      "",
      "",
  };
  EXPECT_EQ(righe_stampa_tipologie(cinque(), 2, 40), atteso);
  EXPECT_EQ(TESTATA.size(), 80u);
  EXPECT_EQ(atteso[3].size(), 80u);
}

// With the first code above the last, the frame and heading are still printed, with no rows
// between the separators.
TEST(RigheStampaTipologie, PrimoOltreUltimo) {
  const std::vector<std::string> atteso = {SEP, TESTATA, SEP, SEP, "", ""};
  EXPECT_EQ(righe_stampa_tipologie(cinque(), 50, 10), atteso);
}

const std::string TITOLO =
    "==============================================================================\n"
    " GESTIONE TIPOLOGIE                               " +
    std::string(VERSIONE) +
    "\n"
    "==============================================================================\n";

TEST(GestioneTipologie, CodiciErratiENuovoCodice) {
  test::CartellaLavori dir;
  Cfg cfg;
  // Letters redraw silently, 0 is refused, 7 is added with one attribute
  // refused for 16 bits, then the save question is declined.
  test::Console con("abc\n0\n\n7\nPALO\n70000\n4\n\n\n\nN\n");
  gestione_tipologie(cfg);
  const std::string prompt = "\nINVIO = esci\nCodice Tipologia (1-99): ";
  // Only 0 brings the error and a wait for Enter. The quality and symbol prompts are accepted
  // empty, so they keep the default of 1, and the redraw then lists code 7.
  EXPECT_EQ(con.uscita(),
            TITOLO + prompt + TITOLO + prompt +
                "OPZIONE ERRATA\n\nBATTI INVIO PER CONTINUARE" + TITOLO +
                prompt + "COD. 7\nDESCRIZIONE (- = cancella): "
                "GEO. (geometria) [1]:   numero intero non valido\n"
                "GEO. (geometria) [1]: QUA. (qualità) [1]: "
                "SIM. (simbolo grafico) [1]: " +
                TITOLO + "  7 PALO                              \n" + prompt +
                "Salvo TIPO.DAT? (S/N) [S]: ");
  EXPECT_FALSE(fs::exists("TIPO.DAT"));
}

// The first save copies the old TIPO.DAT to TIPO.BAK. A later run's save leaves that TIPO.BAK as
// it is.
TEST(GestioneTipologie, CopiaUnaVoltaSola) {
  test::CartellaLavori dir;
  Cfg cfg;
  salva_tipologie(cinque());
  const std::string prima = test::leggi("TIPO.DAT");
  {
    test::Console con("5\n-\n\n\n");  // delete 5; end of input saves
    gestione_tipologie(cfg);
    EXPECT_NE(con.uscita().find("Salvato (copia precedente in TIPO.BAK).\n"),
              std::string::npos);
  }
  EXPECT_EQ(test::leggi("TIPO.BAK"), prima);
  Tipologie attesa = cinque();
  attesa.tab.erase(5);
  EXPECT_EQ(carica_tipologie().tab, attesa.tab);
  {
    test::Console con("12\nQUERCIA\n3\n\n\n\nS\n");
    gestione_tipologie(cfg);
  }
  EXPECT_EQ(test::leggi("TIPO.BAK"), prima);  // the first copy stays
  // Editing 12 changes its description and geometry; quality and symbol keep the values offered, 1
  // each from ALBERO.
  EXPECT_EQ(carica_tipologie().tab.at(12), (Tipologia{"QUERCIA", 3, 1, 1}));
}

// Leaving at once with nothing changed asks no save question and writes no file.
TEST(GestioneTipologie, SenzaModificheNessunaDomanda) {
  test::CartellaLavori dir;
  Cfg cfg;
  test::Console con("\n");
  gestione_tipologie(cfg);
  EXPECT_TRUE(con.uscita().ends_with("Codice Tipologia (1-99): "));
  EXPECT_FALSE(fs::exists("TIPO.DAT"));
}

}  // namespace
}  // namespace zor
