// Writing a report as a DOS text file: the file replaced whole, or left
// as it was when the write fails.
#include "app/uscita.h"

#include <filesystem>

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
  scrivi_dos("VUOTO.PRN", {});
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

}  // namespace
}  // namespace zor
