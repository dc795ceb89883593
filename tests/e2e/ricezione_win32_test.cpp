// Reception end to end on Windows: the program reads the COM port named in
// ZOR.CFG while the test plays the instrument on the other end of the test
// cable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/versione.h"
#include "formats/rilievo.h"
#include "support/cavo_win32.h"
#include "support/programma.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

std::string oggi(const char* formato) {
  return fmt::format(fmt::runtime(formato),
                     fmt::localtime(std::time(nullptr)));
}

const std::string RIGA(78, '=');

// What the command wrote: from its title to the menu that follows it.
std::string comando(const std::string& uscita) {
  const auto inizio = uscita.find("Scelta : ");
  const auto fine = uscita.find(RIGA + "\n ZOR ", inizio);
  if (inizio == std::string::npos || fine == std::string::npos)
    return "(menu not found)\n" + uscita;
  return uscita.substr(inizio + 9, fine - inizio - 9);
}

TEST(RicezioneWindows, FineCorretta) {
  auto cavo = Cavo::dal_sistema();
  if (!cavo)
    GTEST_SKIP() << "no test cable (ZOR_CAVO_SERIALE)";
  CartellaLavori dir;
  scrivi("ZOR.CFG", fmt::format("porta={}\r\nbaud=1200\r\nmodo=8N1\r\n"
                                "silenzio=0.5\r\n",
                                cavo->porta()));
  // Sent before the program opens its end: the bytes wait in the port.
  cavo->invia("2=A\r\n3=1\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nlav\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  const std::string o = oggi("{:%d/%m/%Y}");
  EXPECT_EQ(comando(e.uscita),
            fmt::format("{0}\n {1:<40}{2:>36}\n{0}\n", RIGA, "RICEZIONE DATI",
                        VERSIONE) +
                "Nome Lavoro: " +
                fmt::format("Porta {} a 1200 baud, 8N1\n", cavo->porta()) +
                "\nBATTI INVIO PER INIZIARE LA RICEZIONE"
                "BATTI <ESCAPE> (o CTRL+C) PER TERMINARE LA RICEZIONE\n"
                "ATTESA : inizio trasferimento\n\n"
                "  Stazione     A\n"
                "  H strumento  1\n"
                "  Punto        P1\n"
                "  Hz (gon)     1\n"
                "  V (gon)      2\n"
                "  Dist. incl.  3\n"
                "\n"
                "RICEZIONE TERMINATA CORRETTAMENTE\n"
                "6 righe, 1 punti -> " +
                percorso_nativo("LAV/Ver0001/LAV.RIL") +
                "\n"
                "\n"
                "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  " +
                percorso_nativo("LAV/Ver0001/ElabVer0001/LAV.RIC") + "\n" +
                fmt::format("LAV del {0} - Ver0001 del {0} - ElabVer0001 del "
                            "{0}\n\n",
                            o) +
                "- DATI LETTI              :     6\n"
                "- DATI SCARTATI           :     0\n"
                "- RECORD CONVERTITI       :     2   (1 stazioni, 1 punti)\n"
                "\nBATTI INVIO PER CONTINUARE");
  // The received files byte for byte: CR LF and the end byte as on Linux.
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/LAV.RIL")),
            esadecimale("2=A\r\n3=1\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n\x1a"));
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/LAV.RAW")),
            esadecimale("2=A\r\n3=1\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n"));
  EXPECT_EQ(leggi("LAV/Ver0001/ElabVer0001/LAV.RIC").size(), 3 * RIC_REC)
      << "a header and two records";
}

}  // namespace
}  // namespace zor::test
