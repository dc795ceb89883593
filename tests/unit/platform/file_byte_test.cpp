// Atomic replacement and whole-file reads: every byte as given (CR LF and
// the DOS end byte 0x1A included), no temporary file left behind.
#include "platform/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errore.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::da_esadecimale;
using test::esadecimale;

std::size_t voci(const fs::path& cartella) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(cartella))
    ++n;
  return n;
}

TEST(ScriviAtomicoByte, ByteComeDati) {
  test::CartellaLavori dir;
  // A DOS text line, a lone LF, a lone CR, a 1A in the middle and at the
  // end, a NUL.
  const auto dati = da_esadecimale("41 0D 0A 42 0A 43 0D 1A 00 44 0D 0A 1A");
  piattaforma::scrivi_atomico("F.PRN", dati);
  EXPECT_EQ(esadecimale(test::leggi_byte("F.PRN")), esadecimale(dati));
  EXPECT_EQ(esadecimale(piattaforma::leggi_file("F.PRN")), esadecimale(dati));
  EXPECT_EQ(voci("."), 1u);
}

TEST(ScriviAtomicoByte, SostituisceIlFile) {
  test::CartellaLavori dir;
  test::scrivi("A/F.DAT", "vecchio contenuto, più lungo");
  piattaforma::scrivi_atomico("A/F.DAT", std::string("nuovo\r\n"));
  EXPECT_EQ(test::leggi("A/F.DAT"), "nuovo\r\n");
  EXPECT_EQ(voci("A"), 1u);
}

TEST(ScriviAtomicoByte, FallimentoLasciaTutto) {
  test::CartellaLavori dir;
  // A folder where the file should go: the rename fails.
  fs::create_directory("F.DAT");
  EXPECT_THROW(piattaforma::scrivi_atomico("F.DAT", std::string("x")), Errore);
  EXPECT_TRUE(fs::is_directory("F.DAT"));
  EXPECT_EQ(voci("."), 1u);
  // A folder that does not exist.
  EXPECT_THROW(piattaforma::scrivi_atomico("NO/F.DAT", std::string("x")),
               Errore);
  EXPECT_FALSE(fs::exists("NO"));
}

// A file made a block at a time: the blocks reach the file whole, in
// order; a builder that fails after some of them went to disk leaves the
// old file and no temporary file.
TEST(ScriviAtomicoByte, ABlocchiOppureNulla) {
  test::CartellaLavori dir;
  std::string atteso;
  piattaforma::scrivi_atomico(
      "A.DXF",
      [&](Tampone& t) {
        for (int i = 0; i < 30000; ++i) {
          const std::string pezzo = std::to_string(i) + "\r\n";
          t += pezzo;
          atteso += pezzo;
        }
      },
      piattaforma::Durata::CACHE);
  EXPECT_GT(atteso.size(), 2 * Tampone::CAPACITA);
  EXPECT_EQ(test::leggi("A.DXF"), atteso);
  EXPECT_THROW(piattaforma::scrivi_atomico("A.DXF",
                                           [&](Tampone& t) {
                                             t += std::string(
                                                 3 * Tampone::CAPACITA, 'y');
                                             throw Errore("a metà");
                                           }),
               Errore);
  EXPECT_EQ(test::leggi("A.DXF"), atteso);
  EXPECT_EQ(voci("."), 1u);
}

TEST(LeggiFile, FileMancanteFallisceColNome) {
  test::CartellaLavori dir;
  try {
    piattaforma::leggi_file("MANCA.RIC");
    FAIL();
  } catch (const Errore& e) {
    EXPECT_NE(std::string(e.what()).find("MANCA.RIC"), std::string::npos);
  }
}

}  // namespace
}  // namespace zor
