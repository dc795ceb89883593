// The instrument simulator plays a stream into its own virtual port while
// the program receives it, as a surveyor trying reception would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "support/programma.h"
#include "support/pty.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

std::string porta_virtuale(ProgrammaPty& sim) {
  EXPECT_TRUE(sim.aspetta("Porta virtuale: "));
  EXPECT_TRUE(sim.aspetta("\n"));
  const std::string& out = sim.uscita();
  const auto inizio = out.find("Porta virtuale: ") + 16;
  std::string porta = out.substr(inizio, out.find('\r', inizio) - inizio);
  return porta;
}

TEST(Simulatore, RicezioneDaUnaPortaVirtuale) {
  CartellaLavori dir;
  // Lines as a .RIL file holds them; the simulator adds the "$" line.  The
  // file lies in a folder of its own: loose in the jobs folder it would be
  // offered for the start-up move.
  scrivi("strumento/flusso.ril",
         "2=A\r\n3=1.5\r\n5=P1\r\n7=100\r\n8=100\r\n9=10\r\n\x1a");
  ProgrammaPty sim(ZOR_SIMULATORE,
                   {"--baud", "9600", "strumento/flusso.ril"});
  const std::string porta = porta_virtuale(sim);
  ASSERT_TRUE(porta.starts_with("/dev/")) << porta;
  scrivi("ZOR.CFG", fmt::format("porta={}\nbaud=9600\nmodo=8N1\nsilenzio=5\n",
                                porta));
  ASSERT_TRUE(sim.aspetta("Batti INVIO per trasmettere."));
  std::thread invio([&] { sim.scrivi("\r"); });
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nlav\n\n\n0\n");
  invio.join();
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("RICEZIONE TERMINATA CORRETTAMENTE"), std::string::npos)
      << e.uscita;
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"),
            "2=A\r\n3=1.5\r\n5=P1\r\n7=100\r\n8=100\r\n9=10\r\n\x1a");
  // Reception ends with the "$" line's CR; its LF may still be on the way.
  const std::string raw = leggi("LAV/Ver0001/LAV.RAW");
  const std::string atteso =
      "2=A\r\n3=1.5\r\n5=P1\r\n7=100\r\n8=100\r\n9=10\r\n$\r";
  EXPECT_TRUE(raw == atteso || raw == atteso + "\n") << esadecimale(raw);
  EXPECT_TRUE(fs::exists("LAV/Ver0001/ElabVer0001/LAV.RIC"));
  ASSERT_TRUE(sim.aspetta("Trasmessi 41 byte."));
  sim.scrivi("\r");
  EXPECT_EQ(sim.fine(), 0);
}

TEST(Simulatore, ParitaPariECavoStaccato) {
  CartellaLavori dir;
  scrivi("strumento/flusso.ril", "2=A\n5=1\n");
  ProgrammaPty sim(ZOR_SIMULATORE,
                   {"--baud", "9600", "--7e1", "--stacca", "6",
                    "strumento/flusso.ril"});
  const std::string porta = porta_virtuale(sim);
  scrivi("ZOR.CFG", fmt::format("porta={}\nbaud=9600\nmodo=8N1\nsilenzio=5\n",
                                porta));
  ASSERT_TRUE(sim.aspetta("Batti INVIO per trasmettere."));
  std::thread invio([&] { sim.scrivi("\r"); });
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nlav\n\n\n0\n");
  invio.join();
  EXPECT_EQ(e.stato, 0) << e.errori;
  // "2=A" CR LF and "5" with even parity: '2' 0x32 has 3 bits set, so it
  // gets bit 7; '=' 0x3D has 5; 'A' 0x41 has 2; CR 0x0D has 3; LF 0x0A 2.
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/LAV.RAW")), "B2 BD 41 8D 0A 35");
  // The unfinished last line still counts as received.
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"), "2=A\r\n5\r\n\x1a");
  EXPECT_NE(e.uscita.find("RICEZIONE INTERROTTA - ERRORE DELLA PORTA: "),
            std::string::npos)
      << e.uscita;
  EXPECT_EQ(sim.fine(), 0);
}

}  // namespace
}  // namespace zor::test
