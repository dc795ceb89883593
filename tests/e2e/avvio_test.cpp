// The first argument: --version and --help answer and end without the menu;
// any other first argument is the jobs folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/versione.h"
#include "support/programma.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// An empty folder shows the run created nothing in the jobs folder.
bool vuota(const fs::path& p) {
  return fs::directory_iterator(p) == fs::directory_iterator();
}

TEST(Avvio, VersioneEdEsce) {
  CartellaLavori dir;
  // The input "1" would pick a menu entry if the menu ran; the exact one-line output shows it did
  // not.
  const Esito e = esegui(ZOR_EXE, {"--version"}, "1\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(e.uscita, std::string(VERSIONE) + "\n");
  EXPECT_EQ(e.errori, "");
  EXPECT_TRUE(vuota(dir.percorso()));
}

TEST(Avvio, AiutoEdEsce) {
  CartellaLavori dir;
  const Esito e = esegui(ZOR_EXE, {"--help"}, "1\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  // rfind at position 0 returning 0 checks the output starts with the usage line.
  EXPECT_EQ(e.uscita.rfind("Uso: zor [CARTELLA]\n", 0), 0u) << e.uscita;
  EXPECT_NE(e.uscita.find("  --version   mostra la versione ed esce\n"),
            std::string::npos);
  EXPECT_NE(e.uscita.find("Manuale: man zor\n"), std::string::npos);
  // No "Scelta" prompt means the menu was never shown.
  EXPECT_EQ(e.uscita.find("Scelta"), std::string::npos);
  EXPECT_TRUE(vuota(dir.percorso()));
}

TEST(Avvio, AltroPrimoArgomentoECartella) {
  CartellaLavori dir;
  {
    SCOPED_TRACE("an option-like word that is no folder");
    // "-v" is not the version option, so it is taken as a folder that cannot be entered: status 1,
    // the error names it and nothing reaches standard output.
    const Esito e = esegui(ZOR_EXE, {"-v"}, "0\n");
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori.rfind("ERRORE : Impossibile entrare nella cartella -v: ",
                             0),
              0u)
        << e.errori;
    EXPECT_EQ(e.uscita, "");
  }
  {
    SCOPED_TRACE("a folder whose name begins with two dashes");
    fs::create_directory("--versione");
    const Esito e = esegui(ZOR_EXE, {"--versione"}, "0\n");
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.uscita.find(" Cartella lavori: " +
                            (dir.percorso() / "--versione").string() + "\n"),
              std::string::npos)
        << e.uscita;
  }
  {
    SCOPED_TRACE("--version after the jobs folder is ignored");
    // The answer "0" leaves the menu; the second argument has no effect.
    const Esito e = esegui(ZOR_EXE, {".", "--version"}, "0\n");
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.uscita.find("Scelta : "), std::string::npos);
    // The text of VERSIONE before " - " does not open the output, so the version was not printed
    // in place of the menu.
    EXPECT_NE(e.uscita.rfind(VERSIONE.substr(0, VERSIONE.find(" - ")), 0), 0u) << e.uscita;
  }
}

}  // namespace
}  // namespace zor::test
