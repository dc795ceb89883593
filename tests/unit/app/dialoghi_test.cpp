// The dialogues every command begins with: the job's name, its survey, and
// the question before a new download of a job that has some.
#include "app/dialoghi.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "support/rilievo_esempio.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::Console;
using test::esempio;

TEST(NomeLavoro, Prompt) {
  Console con("cascina\n");
  // The answer comes back in capitals.
  EXPECT_EQ(nome_lavoro(), "CASCINA");
  EXPECT_EQ(con.uscita(), "Nome Lavoro: ");
}

TEST(Rilievo, ApriRilievo) {
  test::CartellaLavori dir;
  // ElabVer0001 keeps both records; the copy saved next as ElabVer0002 keeps only the station.
  salva_rilievo(esempio());
  Rilievo r2 = esempio();
  r2.elab = "ElabVer0002";
  r2.rec.pop_back();
  salva_rilievo(r2);
  {
    // Surrounding blanks and the ".ric" ending are dropped, so " cascina.ric " opens CASCINA, and
    // the highest elaboration, ElabVer0002, is loaded.
    test::Console con(" cascina.ric \n");
    const auto r = apri_rilievo();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->elab, "ElabVer0002");
    EXPECT_EQ(r->rec.size(), 1u);
    EXPECT_EQ(con.uscita(),
              "Nome Lavoro: CASCINA - Ver0001 - ElabVer0002 del 15/10/2026\n");
  }
  {
    test::Console con("\n");
    // An empty name gives no survey and prints nothing after the prompt.
    EXPECT_FALSE(apri_rilievo().has_value());
    EXPECT_EQ(con.uscita(), "Nome Lavoro: ");
  }
  {
    // A download with an elaboration folder but no survey file in it.
    std::filesystem::create_directories("VUOTO/Ver0001/ElabVer0001");
    // The second line answers the wait that follows LAVORO INESISTENTE.
    test::Console con("vuoto\n\n");
    EXPECT_FALSE(apri_rilievo().has_value());
    EXPECT_EQ(con.uscita(), "Nome Lavoro: LAVORO INESISTENTE\n\n"
                            "BATTI INVIO PER CONTINUARE");
  }
}

TEST(NuovoScarico, ChiedeSoloSeIlLavoroHaScarichi) {
  const std::string domanda =
      "LAV.RIL > Esiste!!  CREO IL NUOVO SCARICO Ver0003? (S/N) [N]: ";
  struct Caso {
    const char* descrizione;
    bool scarichi;
    const char* risposte;
    bool atteso;
    std::string schermo;
  } casi[] = {
      {"a new job: nothing asked", false, "", true, ""},
      {"yes", true, "S\n", true, domanda},
      {"no", true, "N\n", false, domanda},
      {"Enter takes the default, no", true, "\n", false, domanda},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::CartellaLavori dir;
    if (c.scarichi) {
      // The next number follows the highest, not the count.
      test::scrivi("LAV/Ver0002/LAV.RIL", "2=A\r\n\x1a");
    }
    test::Console con(c.risposte);
    // A job without downloads is confirmed at once, with nothing printed.
    EXPECT_EQ(nuovo_scarico_confermato("LAV"), c.atteso);
    EXPECT_EQ(con.uscita(), c.schermo);
  }
}

// Only the kinds a download leaves out are asked; the proposal is the
// default; at the end of input the proposals stand.
TEST(ChiediUnita, SoloLeUnitaMancanti) {
  const std::string intestazione =
      "UNITA' NON DICHIARATE NELLO SCARICO (Nikon RAW)\nProposta: perché\n";
  const std::string angoli =
      "Angoli:   1 = gon   2 = gradi DDD.MMSS   3 = gradi decimali\n";
  const std::string distanze = "Distanze: 1 = metri   2 = piedi\n";
  struct Caso {
    bool angoli, distanze;
    const char* risposte;
    std::optional<UnitaAngolo> a;
    std::optional<UnitaDistanza> d;
    std::string schermo;
  };
  const Caso casi[] = {
      {true, false, "3\n", UnitaAngolo::GRADI, std::nullopt,
       angoli + "Scelta [1]: \n"},
      {false, true, "2\n", std::nullopt, UnitaDistanza::PIEDI,
       distanze + "Scelta [1]: \n"},
      {true, true, "4\n0\n\n", UnitaAngolo::GON, UnitaDistanza::METRI,
       angoli + "Scelta [1]:   scelta non valida\nScelta [1]:   scelta non "
                "valida\nScelta [1]: " +
           distanze + "Scelta [1]: \n"},
      {true, true, "", UnitaAngolo::GON, UnitaDistanza::METRI,
       angoli + "Scelta [1]: " + distanze + "Scelta [1]: \n"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.risposte);
    UnitaIncerte u;
    u.angoli = c.angoli;
    u.distanze = c.distanze;
    // motivo is printed after "Proposta: " in the heading.
    u.motivo = "perché";
    Console con(c.risposte);
    const UnitaScelte s = chiedi_unita("Nikon RAW", u);
    EXPECT_EQ(s.angoli, c.a);
    EXPECT_EQ(s.distanze, c.d);
    // dedotte stays false in every case, whether the units were typed, defaulted or left to the
    // end of input.
    EXPECT_FALSE(s.dedotte);
    EXPECT_EQ(con.uscita(), intestazione + c.schermo);
  }
}

}  // namespace
}  // namespace zor
