// Writing a report as a DOS text file: the file replaced whole, or left
// as it was when the write fails.
#include "app/uscita.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::esadecimale;

TEST(ScriviDos, ScriveESostituisce) {
  test::CartellaLavori dir;
  test::scrivi("RAPPORTO.PRN", "un vecchio rapporto molto più lungo\r\n\x1A");
  scrivi_dos("RAPPORTO.PRN", {"città", ""});
  EXPECT_EQ(esadecimale(test::leggi_byte("RAPPORTO.PRN")),
            "63 69 74 74 85 0D 0A 0D 0A 1A");
  scrivi_dos("VUOTO.PRN", std::vector<std::string>{});
  EXPECT_EQ(esadecimale(test::leggi_byte("VUOTO.PRN")), "1A");
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(ScriviDos, CartellaMancante) {
  test::CartellaLavori dir;
  EXPECT_THROW(scrivi_dos("MANCA/RAPPORTO.PRN", {"A"}), Errore);
  EXPECT_FALSE(std::filesystem::exists("MANCA"));
}

TEST(ScriviDos, ErroreNonToccaIlFile) {
  // The name is taken by a folder: the write fails and the folder stays.
  test::CartellaLavori dir;
  std::filesystem::create_directory("RAPPORTO.PRN");
  test::scrivi("RAPPORTO.PRN/dentro", "x");
  EXPECT_THROW(scrivi_dos("RAPPORTO.PRN", {"A"}), Errore);
  EXPECT_EQ(test::leggi("RAPPORTO.PRN/dentro"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
}

// A page is PAGINA lines and the prompt below them; the last page has no
// prompt; Q ends the listing, and so does the end of input.  Without a
// terminal every line goes out at once.
TEST(APagine, PaginaDopoPagina) {
  std::vector<std::string> righe;
  for (int i = 1; i <= 50; ++i)
    righe.push_back(std::to_string(i));
  const auto testo = [&](std::size_t da, std::size_t a) {
    std::string t;
    for (std::size_t i = da; i < a; ++i)
      t += righe[i] + "\n";
    return t;
  };
  const std::string invito = "-- INVIO continua, Q esce --";
  struct Caso {
    const char* descrizione;
    bool pausa;
    const char* risposte;
    bool intero;
    std::string schermo;
  };
  const Caso casi[] = {
      {"every page", true, "\n\n", true,
       testo(0, 22) + invito + testo(22, 44) + invito + testo(44, 50)},
      {"Q after the first", true, "q\n", false, testo(0, 22) + invito},
      {"input ended", true, "", false, testo(0, 22) + invito},
      {"no terminal", false, "", true, testo(0, 50)},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::Console con(c.risposte);
    EXPECT_EQ(a_pagine(righe, c.pausa), c.intero);
    EXPECT_EQ(con.uscita(), c.schermo);
  }
  test::Console con;
  const std::vector<std::string> una_pagina(righe.begin(), righe.begin() + 22);
  EXPECT_TRUE(a_pagine(una_pagina, true));
  EXPECT_EQ(con.uscita(), testo(0, 22));
}

}  // namespace
}  // namespace zor
