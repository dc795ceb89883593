// What interrupted saves leave: removed beside their file, rescued when
// they may be the only copy, left alone when young or not ours.
#include "archive/recupero.h"

#include <chrono>
#include <filesystem>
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

}  // namespace
}  // namespace zor
