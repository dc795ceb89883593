// DOS text files: CR LF lines in code page 437 and the final 0x1A byte.
#include "app/uscita.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "base/errore.h"
#include "formats/testo_dos.h"
#include "support/supporto.h"

namespace zor {
namespace {

using test::da_esadecimale;
using test::esadecimale;

TEST(TestoDos, Byte) {
  struct Caso {
    const char* nome;
    std::vector<std::string> righe;
    const char* byte;
  };
  const Caso casi[] = {
      {"no lines", {}, "1A"},
      {"one empty line", {""}, "0D 0A 1A"},
      {"two lines", {"AB", "C"}, "41 42 0D 0A 43 0D 0A 1A"},
      {"Italian letters", {"città è"}, "63 69 74 74 85 20 8A 0D 0A 1A"},
      {"euro sign and capital A grave", {"5€ À"}, "35 3F 20 3F 0D 0A 1A"},
      {"form feed", {"\fPAG. 2"}, "0C 50 41 47 2E 20 32 0D 0A 1A"},
      {"box drawing and degrees", {"║ 12°"}, "BA 20 31 32 F8 0D 0A 1A"},
      {"blanks kept", {"  A  "}, "20 20 41 20 20 0D 0A 1A"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(esadecimale(testo_dos(c.righe)), c.byte);
  }
}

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
