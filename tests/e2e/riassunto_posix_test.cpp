// The conversion's summary of a download with many notes: a page at a time
// at a terminal, with the counts and the format on the first page; all at
// once through a pipe; whole in the file beside the survey either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "support/programma.h"
#include "support/pty.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* INVITO = "-- INVIO continua, Q esce --";

// A GTS-7 download of 40 sights to points of long names: the summary
// lists each name shortened.
std::string scarico_lungo() {
  std::string s = "UNITS M,G\r\nSTN ST1,0\r\n";
  for (int i = 1; i <= 40; ++i)
    s +=
        fmt::format("SS CONFINE{:03},0\r\nSD {}.0000,100.0000,5.000\r\n", i, i);
  return s;
}

std::string senza_cr(std::string s) {
  std::erase(s, '\r');
  return s;
}

TEST(Riassunto, APagineAlTerminale) {
  CartellaLavori dir;
  scrivi("LAV/Ver0001/LAV.RIL", scarico_lungo());
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("3\r");
  ASSERT_TRUE(zor.aspetta("Nome Lavoro: "));
  zor.scrivi("LAV\r");
  ASSERT_TRUE(zor.aspetta(INVITO));
  // The first page: the survey's path, the counts and the format above the
  // first notes; the last names are still to come.
  std::string pagina = senza_cr(zor.uscita());
  pagina.erase(0, pagina.find("CONVERSIONE EFFETTUATA"));
  EXPECT_TRUE(
      pagina.starts_with("CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
                         "LAV/Ver0001/ElabVer0001/LAV.RIC\n"))
      << pagina;
  EXPECT_NE(pagina.find("- RECORD CONVERTITI       :    41   (1 stazioni, 40 "
                        "punti)\n"),
            std::string::npos)
      << pagina;
  EXPECT_NE(pagina.find("- FORMATO                 : Topcon GTS-7, angoli in "
                        "gon, distanze in metri\n"),
            std::string::npos)
      << pagina;
  EXPECT_EQ(std::count(pagina.begin(), pagina.end(), '\n'), 22) << pagina;
  EXPECT_EQ(pagina.find("CONFINE040"), std::string::npos) << pagina;
  zor.scrivi("\r");
  ASSERT_TRUE(zor.aspetta(INVITO));
  zor.scrivi("q\r");
  ASSERT_TRUE(
      zor.aspetta("Riassunto completo in LAV/Ver0001/ElabVer0001/LAV.TXT\r\n"));
  ASSERT_TRUE(zor.aspetta("BATTI INVIO PER CONTINUARE"));
  zor.scrivi("\r");
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("0\r");
  EXPECT_EQ(zor.fine(), 0);
  // Q left the last notes off the screen, not out of the file.
  EXPECT_EQ(zor.uscita().find("CONFINE040"), std::string::npos);
  const std::string file =
      leggi(dir.percorso() / "LAV/Ver0001/ElabVer0001/LAV.TXT");
  EXPECT_TRUE(file.starts_with(pagina.substr(0, pagina.find(INVITO)))) << file;
  EXPECT_TRUE(file.ends_with("    NE040 <- CONFINE040\n")) << file;
}

TEST(Riassunto, TuttoInsiemeAttraversoUnaPipe) {
  CartellaLavori dir;
  scrivi(dir.percorso() / "LAV/Ver0001/LAV.RIL", scarico_lungo());
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "3\nLAV\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(e.uscita.find(INVITO), std::string::npos);
  EXPECT_EQ(e.uscita.find("Riassunto completo"), std::string::npos);
  const std::string file =
      leggi(dir.percorso() / "LAV/Ver0001/ElabVer0001/LAV.TXT");
  EXPECT_TRUE(file.ends_with("    NE040 <- CONFINE040\n")) << file;
  // The screen shows the whole summary, as the file keeps it.
  EXPECT_NE(e.uscita.find("Nome Lavoro: " + file + "\nBATTI INVIO"),
            std::string::npos)
      << e.uscita;
}

}  // namespace
}  // namespace zor::test
