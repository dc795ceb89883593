// The dialogues every command begins with: the question before a new
// download of a job that has some.
#include "app/dialoghi.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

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
    EXPECT_EQ(nuovo_scarico_confermato("LAV"), c.atteso);
    EXPECT_EQ(con.uscita(), c.schermo);
  }
}

}  // namespace
}  // namespace zor
