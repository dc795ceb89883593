// Reading whole files.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errore.h"
#include "support/supporto.h"

namespace zor::piattaforma {
namespace {

std::string testo(const std::vector<std::uint8_t>& b) {
  return std::string(b.begin(), b.end());
}

TEST(LeggiFile, TuttiIByte) {
  test::CartellaLavori dir;
  const std::string grande(100000, 'x');
  struct Caso {
    const char* nome;
    std::string contenuto;
  } casi[] = {
      {"VUOTO", ""},
      {"UNO", "a"},
      {"DOS", std::string("2=A\r\n\x1a\0\xff", 8)},
      {"GRANDE", grande},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    test::scrivi(c.nome, c.contenuto);
    EXPECT_EQ(testo(leggi_file(c.nome)), c.contenuto);
  }
}

TEST(LeggiFile, CartellaOFileMancante) {
  test::CartellaLavori dir;
  std::filesystem::create_directory("CARTELLA");
  // The stream reports a folder when it reads it, as a standard failure.
  EXPECT_THROW(leggi_file("CARTELLA"), std::exception);
  EXPECT_THROW(leggi_file("MANCANTE"), Errore);
}

// A folder was reported in the C++ library's words
// ("basic_filebuf::underflow ..."), from the first read.
TEST(LeggiFile, CartellaDettaInItaliano) {
  test::CartellaLavori dir;
  std::filesystem::create_directory("TIPO.DAT");
  EXPECT_EQ(test::errore_di([] { leggi_file("TIPO.DAT"); }),
            "Impossibile aprire TIPO.DAT: è una cartella");
  EXPECT_EQ(test::errore_di([] {
              leggi_a_blocchi("TIPO.DAT", 16, [](std::span<char>) {});
            }),
            "Impossibile aprire TIPO.DAT: è una cartella");
}

}  // namespace
}  // namespace zor::piattaforma
