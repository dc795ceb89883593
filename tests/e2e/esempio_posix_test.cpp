// The sample jobs folder of examples/: its job PODERE was received by the
// program from the streams of examples/streams, and every menu command runs
// on a fresh copy of it without a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "support/programma.h"
#include "support/pty.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

const fs::path ESEMPI = esempi();

TEST(Esempio, LavoroRicevutoDaiFlussi) {
  for (const auto& [flusso, scarico] :
       {std::pair{"PODERE-1.RIL", "Ver0001"}, {"PODERE-2.RIL", "Ver0002"}}) {
    SCOPED_TRACE(flusso);
    const std::string inviato = leggi(ESEMPI / "streams" / flusso);
    const fs::path cartella = ESEMPI / "jobs" / "PODERE" / scarico;
    // The raw file keeps every byte sent, the "$" line included; the
    // received lines are the same lines without it, closed by 1A.
    EXPECT_EQ(esadecimale(leggi(cartella / "PODERE.RAW")),
              esadecimale(inviato));
    const std::string fine = "$\r\n";
    ASSERT_TRUE(inviato.ends_with(fine));
    EXPECT_EQ(esadecimale(leggi(cartella / "PODERE.RIL")),
              esadecimale(inviato.substr(0, inviato.size() - fine.size()) +
                          "\x1A"));
    EXPECT_TRUE(fs::exists(cartella / "ElabVer0001" / "PODERE.RIC"));
  }
}

// Receiving the second stream again through the simulator gives the sample
// download once more: the same received lines and the same survey records,
// so the sample stays what the program makes of its stream.
TEST(Esempio, RiceviDiNuovoIlFlusso) {
  CartellaLavori dir;
  fs::copy_file(ESEMPI / "jobs" / "TIPO.DAT", "TIPO.DAT");
  ProgrammaPty sim(ZOR_SIMULATORE,
                   {"--baud", "115200",
                    (ESEMPI / "streams" / "PODERE-2.RIL").string()});
  ASSERT_TRUE(sim.aspetta("Porta virtuale: "));
  ASSERT_TRUE(sim.aspetta("\n"));
  const std::string& out = sim.uscita();
  const auto inizio = out.find("Porta virtuale: ") + 16;
  const std::string porta = out.substr(inizio, out.find('\r', inizio) - inizio);
  scrivi("ZOR.CFG", fmt::format("porta={}\nbaud=115200\nsilenzio=5\n", porta));
  ASSERT_TRUE(sim.aspetta("Batti INVIO per trasmettere."));
  std::thread invio([&] { sim.scrivi("\r"); });
  const Esito e =
      esegui(ZOR_EXE, {dir.percorso().string()}, "1\npodere\n\n\n0\n");
  invio.join();
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("RICEZIONE TERMINATA CORRETTAMENTE"),
            std::string::npos)
      << e.uscita;
  const fs::path esempio = ESEMPI / "jobs" / "PODERE" / "Ver0002";
  EXPECT_EQ(esadecimale(leggi("PODERE/Ver0001/PODERE.RIL")),
            esadecimale(leggi(esempio / "PODERE.RIL")));
  // The survey header holds the day of the conversion at bytes 7 to 12.
  std::string ric = leggi("PODERE/Ver0001/ElabVer0001/PODERE.RIC");
  std::string atteso = leggi(esempio / "ElabVer0001" / "PODERE.RIC");
  ASSERT_EQ(ric.size(), atteso.size());
  ric.replace(7, 6, "000000");
  atteso.replace(7, 6, "000000");
  EXPECT_EQ(esadecimale(ric), esadecimale(atteso));
  ASSERT_TRUE(sim.aspetta("Trasmessi 1550 byte."));
  sim.scrivi("\r");
  EXPECT_EQ(sim.fine(), 0);
}

struct Caso {
  std::string nome;
  std::string comandi;
  std::vector<std::string> schermo;  // texts the screen must show
  std::vector<std::string> file;     // files the command must leave
};

class ComandoSuEsempio : public ::testing::TestWithParam<Caso> {};

TEST_P(ComandoSuEsempio, FunzionaSubito) {
  const Caso& c = GetParam();
  CartellaLavori dir;
  fs::copy(ESEMPI / "jobs", dir.percorso(), fs::copy_options::recursive);
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, c.comandi);
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(e.uscita.find("ERRORE"), std::string::npos) << e.uscita;
  EXPECT_EQ(e.uscita.find("ARCHIVIO DEI LAVORI"), std::string::npos);
  for (const auto& s : c.schermo)
    EXPECT_NE(e.uscita.find(s), std::string::npos) << s << "\n" << e.uscita;
  for (const auto& f : c.file)
    EXPECT_TRUE(fs::is_regular_file(dir.percorso() / f)) << f;
}

const std::string ELAB = "PODERE/Ver0002/ElabVer0001/";
// Station 100 at E 1000, N 2000, Q 100 with the instrument's zero as North.
const std::string PRIMA = "PODERE\n1000\n2000\n100\n0\n";

INSTANTIATE_TEST_SUITE_P(
    Esempio, ComandoSuEsempio,
    ::testing::Values(
        Caso{"StampaDatiRicevuti", "2\nPODERE\nF\n\n0\n",
             {"Scritto "},
             {"PODERE/Ver0002/PODERER.PRN"}},
        Caso{"ConversioneDati", "3\nPODERE\nS\n\n0\n",
             {"- RECORD CONVERTITI       :    32   (4 stazioni, 28 punti)"},
             {"PODERE/Ver0002/ElabVer0002/PODERE.RIC"}},
        Caso{"GestioneRilievo", "4\nPODERE\n300\nD\n\n\n0\n",
             {"Stazioni: 100 200 300 400", "Dist.Or."},
             {}},
        Caso{"StampaRilievo", "5\n" + PRIMA + "F\n\n0\n",
             {"Stazione 400  : coordinate da battuta avanti"},
             {ELAB + "PODERE.PRN"}},
        Caso{"StampaCatasto", "6\n" + PRIMA + "F\n\n0\n",
             {"Scritto "},
             {ELAB + "PODEREC.PRN"}},
        Caso{"Celerimensura", "7\nPODERE\n\n0\n",
             {"PODERE.RCL (32 righe)"},
             {ELAB + "PODERE.RCL"}},
        // 4 stations and 21 detail points: sights to stations are left out.
        Caso{"DigitConDxf", "8\n" + PRIMA + "S\n\n\n0\n",
             {"PODERE.PQR (25 punti)", "PODERE.DXF (25 punti)"},
             {ELAB + "PODERE.PQR", ELAB + "PODERE.DXF"}},
        // Line 0, 4 stations and their 28 observations.
        Caso{"Pregeo", "9\nPODERE\n\n\n\n\n\n\n\n0\n",
             {"PODERE.DAT (33 righe)"},
             {ELAB + "PODERE.DAT"}},
        Caso{"GestioneTipologie", "10\n\n0\n",
             {"Albero d'alto fusto"},
             {}},
        Caso{"StampaTipologie", "11\n\n\nF\n\n0\n",
             {"Scritto "},
             {"TIPOL.PRN"}},
        Caso{"InizializzaLavoro", "12\nNUOVO\n\n0\n",
             {"Creato rilievo vuoto "},
             {"NUOVO/Ver0001/ElabVer0001/NUOVO.RIC"}},
        Caso{"ElencoLavoriRicevuti", "13\n\n0\n",
             {"Ver0001", "   13 punti", "Ver0002", "   28 punti"},
             {}},
        Caso{"ElencoRilievi", "14\n\n0\n",
             {"  2 stazioni   13 punti", "  4 stazioni   28 punti"},
             {}},
        Caso{"Configurazione", "15\n\n\n\n\n\n\n\n\n\n0\n",
             {"Configurazione salvata in ZOR.CFG"},
             {"ZOR.CFG"}},
        Caso{"VerificaRilievo", "18\n" + PRIMA + "F\n\n0\n",
             {"PODERE.SVG\n", "PODEREV.PRN\n"},
             {ELAB + "PODERE.SVG", ELAB + "PODEREV.PRN"}},
        Caso{"DxfDaPqr", "8\n" + PRIMA + "N\n\n16\nPODERE\n\n\n0\n",
             {"PODERE.DXF (25 punti)"},
             {ELAB + "PODERE.DXF"}}),
    [](const auto& info) { return info.param.nome; });

// The sample traverse closes: station 400 sights station 100 again, and
// the computed point falls within a centimetre of where the traverse
// started (E 1000, N 2000, Q 100).
TEST(Esempio, PoligonaleSiChiude) {
  CartellaLavori dir;
  fs::copy(ESEMPI / "jobs", dir.percorso(), fs::copy_options::recursive);
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()},
                         "5\n" + PRIMA + "F\n\n0\n");
  ASSERT_EQ(e.stato, 0) << e.errori;
  const std::string prn = leggi(dir.percorso() / ELAB / "PODERE.PRN");
  EXPECT_EQ(std::count(prn.begin(), prn.end(), '\f'), 3);  // four pages
  const auto p = prn.rfind("! <100 ");
  ASSERT_NE(p, std::string::npos);
  // Fields after "!": type and name, angles, distances, E N, HM, QUOTA.
  std::vector<std::string> campi;
  std::istringstream riga(prn.substr(p, prn.find('\r', p) - p));
  for (std::string c; std::getline(riga, c, '!');)
    campi.push_back(c);
  ASSERT_GE(campi.size(), 7u);
  std::istringstream en(campi[4]);
  double est = 0, nord = 0;
  en >> est >> nord;
  const double quota = std::strtod(campi[6].c_str(), nullptr);
  EXPECT_NEAR(est, 1000.0, 0.01);
  EXPECT_NEAR(nord, 2000.0, 0.01);
  EXPECT_NEAR(quota, 100.0, 0.01);
}

std::size_t conta(const std::string& s, std::string_view cosa) {
  std::size_t n = 0;
  for (auto p = s.find(cosa); p != std::string::npos; p = s.find(cosa, p + 1))
    ++n;
  return n;
}

// Command 18 draws the sample job: 4 stations, the 4 legs of the closed
// traverse (100-200-300-400-100), 21 detail observations (point 10 twice),
// and a real SVG renderer turns the drawing into an A4 landscape picture.
TEST(Esempio, VerificaDisegnaIlRilievo) {
  CartellaLavori dir;
  fs::copy(ESEMPI / "jobs", dir.percorso(), fs::copy_options::recursive);
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()},
                         "18\n" + PRIMA + "F\n\n0\n");
  ASSERT_EQ(e.stato, 0) << e.errori;
  const fs::path svg = dir.percorso() / ELAB / "PODERE.SVG";
  const std::string testo = leggi(svg);
  EXPECT_EQ(conta(testo, "<polygon fill=\"white\""), 4u);
  EXPECT_EQ(conta(testo, "<line "), 4u);
  EXPECT_EQ(conta(testo, "<circle "), 21u);
  EXPECT_EQ(conta(testo, "<polygon fill=\"#e00000\""), 0u);  // within 5 cm
  for (const char* nome : {">100</text>", ">400</text>", ">1</text>",
                           ">20</text>"})
    EXPECT_NE(testo.find(nome), std::string::npos) << nome;

  const fs::path png = dir.percorso() / "PODERE.PNG";
  const std::string comando = fmt::format(
      "rsvg-convert -w 1123 -o '{}' '{}'", png.string(), svg.string());
  ASSERT_EQ(std::system(comando.c_str()), 0)
      << comando << " (Debian package librsvg2-bin)";
  const std::string immagine = leggi(png);
  ASSERT_GT(immagine.size(), 24u);
  EXPECT_EQ(immagine.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // Width and height, big-endian at bytes 16 and 20: 297 x 210 scaled to
  // 1123 pixels wide.
  const auto intero = [&](std::size_t i) {
    return (static_cast<unsigned char>(immagine[i]) << 24) |
           (static_cast<unsigned char>(immagine[i + 1]) << 16) |
           (static_cast<unsigned char>(immagine[i + 2]) << 8) |
           static_cast<unsigned char>(immagine[i + 3]);
  };
  EXPECT_EQ(intero(16), 1123u);
  EXPECT_NEAR(intero(20), 1123.0 * 210 / 297, 1.0);  // 794.04, as rounded
}

// The report goes to the printer like every other report.
TEST(Esempio, VerificaAllaStampante) {
  CartellaLavori dir;
  fs::copy(ESEMPI / "jobs", dir.percorso(), fs::copy_options::recursive);
  const fs::path bin = dir.percorso() / "..bin";
  fs::create_directories(bin);
  scrivi(bin / "lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > lp.txt\n");
  fs::permissions(bin / "lp", fs::perms::owner_all);
  const Esito e =
      esegui(ZOR_EXE, {dir.percorso().string()}, "18\n" + PRIMA + "S\n\n0\n",
             {{"PATH", bin.string() + ":" + std::getenv("PATH")}});
  ASSERT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("Inviato alla stampante."), std::string::npos);
  EXPECT_EQ(leggi("lp.txt"), ELAB + "PODEREV.PRN\n");
  EXPECT_TRUE(fs::is_regular_file(ELAB + "PODEREV.PRN"));
}

}  // namespace
}  // namespace zor::test
