// What interrupted saves leave: removed beside their file, rescued when
// they may be the only copy, left alone when young or not ours.
#include "archive/recupero.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

void vecchio(const fs::path& p, const std::string& dati = "x") {
  test::scrivi(p, dati);
  fs::last_write_time(p, fs::file_time_type::clock::now() -
                             std::chrono::hours(2));
}

// The temporary names here are ours on both systems: six letters or digits
// after the last dot (mkstemp's) that are also hexadecimal (a process
// number and an attempt).
TEST(SistemaTemporanei, Casi) {
  test::CartellaLavori dir;
  test::scrivi("ZOR.CFG", "porta=COM1\n");
  vecchio(".ZOR.CFG.abc123");                     // beside its file: removed
  test::scrivi("TIPO.DAT", "");
  test::scrivi(".TIPO.DAT.Zz9xY1", "giovane");    // young: another run's
  vecchio(".bashrc.abc123");                      // not one of ours
  vecchio(".TIPO.DAT.ab_12");                     // no temporary name of ours
  vecchio("LAV/Ver0001/ElabVer0001/.LAV.PRN.AAAAAA");
  test::scrivi("LAV/Ver0001/ElabVer0001/LAV.PRN", "stampa");
  // A download killed before its rename: the only copy of the lines.
  vecchio("LAV/Ver0002/.LAV.RIL.a1b2c3", "2=A\r\n\x1a");
  const std::vector<fs::path> recuperati = sistema_temporanei();

  EXPECT_FALSE(fs::exists(".ZOR.CFG.abc123"));
  EXPECT_TRUE(fs::exists(".TIPO.DAT.Zz9xY1"));
  EXPECT_TRUE(fs::exists(".bashrc.abc123"));
  EXPECT_TRUE(fs::exists(".TIPO.DAT.ab_12"));
  EXPECT_FALSE(fs::exists("LAV/Ver0001/ElabVer0001/.LAV.PRN.AAAAAA"));
  EXPECT_EQ(test::leggi("LAV/Ver0001/ElabVer0001/LAV.PRN"), "stampa");
  EXPECT_FALSE(fs::exists("LAV/Ver0002/.LAV.RIL.a1b2c3"));
  ASSERT_EQ(recuperati.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      recuperati[0].generic_string(),
      std::regex("RECUPERO/LAV_\\d{8}_\\d{6}/LAV\\.RIL")))
      << recuperati[0];
  EXPECT_EQ(test::leggi(recuperati[0]), "2=A\r\n\x1a");
  // A second start finds nothing more to do.
  EXPECT_TRUE(sistema_temporanei().empty());
}

// Leftovers that a restart once never removed: the survey check's drawing,
// the start-up move's list and its half-written archive (as large as all
// the loose files).  Each is made again from what is still there, so each
// is removed, never rescued, even when its file is missing; a report's
// leftover too.  The archive's name is libzip's: no leading dot.  Every
// suffix is hexadecimal, so that the names are ours on both systems.
TEST(SistemaTemporanei, RifacibiliRimossi) {
  test::CartellaLavori dir;
  const std::vector<std::string> avanzi = {
      "LAV/Ver0001/ElabVer0001/.LAV.SVG.a1b2c3",
      ".ZOR_spostamento_in_corso.txt.ab3de5",
      "ZOR_prima_dello_spostamento_20261217-043012.zip.7f3e09",
      "ZOR_prima_dello_spostamento_20261217-043012-2.zip.0a1b2c3d",
      "LAV/Ver0001/ElabVer0001/.LAVV.PRN.AAAAAA",
  };
  for (const auto& a : avanzi)
    vecchio(a);
  vecchio("ALTRO.zip.abc123");  // not the move's archive
  vecchio(".LAV.TXT.abc123");   // no file of ours ends so

  EXPECT_TRUE(sistema_temporanei().empty());

  for (const auto& a : avanzi)
    EXPECT_FALSE(fs::exists(a)) << a;
  EXPECT_TRUE(fs::exists("ALTRO.zip.abc123"));
  EXPECT_TRUE(fs::exists(".LAV.TXT.abc123"));
  EXPECT_FALSE(fs::exists("RECUPERO"));
}

// A name that no folder can carry (NUL first, where the system would cut
// it; NUL inside; a separator) is rescued with "_" in its place: never in
// a loop on the rescue folder itself, nor in a folder of another name.
TEST(Recupera, NomiCheNessunaCartellaPuoAvere) {
  const struct {
    std::string nome;
    const char* atteso;
  } casi[] = {
      {std::string("\0LAV", 4), "_LAV"},
      {std::string("LA\0V", 4), "LA_V"},
      {"A/B", "A_B"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.atteso);
    test::CartellaLavori dir;
    const std::string dati = "2=A\r\n";
    const fs::path cartella = recupera(
        c.nome,
        {{c.nome + ".RIL",
          {reinterpret_cast<const std::uint8_t*>(dati.data()), dati.size()}}});
    EXPECT_EQ(cartella.parent_path(), fs::path("RECUPERO"));
    EXPECT_TRUE(
        std::regex_match(cartella.filename().string(),
                         std::regex(std::string(c.atteso) + "_\\d{8}_\\d{6}")))
        << cartella;
    EXPECT_EQ(test::leggi(cartella / (std::string(c.atteso) + ".RIL")), dati);
    EXPECT_EQ(std::distance(fs::directory_iterator("RECUPERO"),
                            fs::directory_iterator()),
              1);
  }
}

}  // namespace
}  // namespace zor
