// The program at a real terminal: screen clearing, Ctrl+C, start-up
// failures.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/programma.h"
#include "support/pty.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* CANCELLA = "\x1b[H\x1b[2J";

TEST(Terminale, PulisceLoSchermoAllInizioEAllaFine) {
  CartellaLavori dir;
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  ASSERT_TRUE(zor.aspetta(CANCELLA));
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("0\r");
  EXPECT_EQ(zor.fine(), 0);
  const std::string& out = zor.uscita();
  EXPECT_NE(out.rfind(CANCELLA), out.find(CANCELLA)) << "no clear at the end";
}

// The harness itself: a program that writes a burst and ends at once still
// has its last bytes on the way to the master side when its end is
// reported; they must all be read.
TEST(Terminale, UltimaUscitaLettaPerIntero) {
  ProgrammaPty sh("/bin/sh", {"-c", "head -c 200000 /dev/zero | tr '\\0' x; "
                                    "printf FINE"});
  EXPECT_EQ(sh.fine(), 0);
  EXPECT_EQ(sh.uscita(), std::string(200000, 'x') + "FINE");
}

TEST(Terminale, CtrlCInUnComandoTornaAlMenu) {
  CartellaLavori dir;
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("15\r");
  ASSERT_TRUE(zor.aspetta("Porta di comunicazione [/dev/ttyUSB0]: "));
  zor.scrivi("COM7\r");
  ASSERT_TRUE(zor.aspetta("Velocità (baud) [1200]: "));
  zor.scrivi("\x03");
  ASSERT_TRUE(zor.aspetta("\r\nInterrotto.\r\n"));
  // The answer already given stays for the rest of the run; nothing was
  // written to disk.
  ASSERT_TRUE(zor.aspetta(" Porta: COM7 1200 7E1"));
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("0\r");
  EXPECT_EQ(zor.fine(), 0);
  EXPECT_FALSE(fs::exists(dir.percorso() / "ZOR.CFG"));
}

TEST(Terminale, CtrlCAlMenuTerminaIlProgramma) {
  CartellaLavori dir;
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("\x03");
  EXPECT_NE(zor.fine(), 0);
}

TEST(Avvio, CartellaInesistente) {
  CartellaLavori dir;
  const Esito e = esegui(ZOR_EXE, {(dir.percorso() / "manca").string()}, "");
  EXPECT_NE(e.stato, 0);
  EXPECT_EQ(e.uscita, "");
  EXPECT_NE(e.errori.find("manca"), std::string::npos) << e.errori;
}

TEST(Avvio, ConfigurazioneNonUtf8) {
  CartellaLavori dir;
  scrivi(dir.percorso() / "ZOR.CFG", "porta=COM\xE0\n");
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "0\n");
  EXPECT_NE(e.stato, 0);
  EXPECT_EQ(e.uscita, "");
  EXPECT_NE(e.errori.find("ZOR.CFG"), std::string::npos) << e.errori;
}

// A FIFO in place of ZOR.CFG or TIPO.DAT once made the program wait for
// ever; now it is refused like any unreadable file.
TEST(Avvio, FifoAlPostoDiUnFile) {
  {
    CartellaLavori dir;
    ASSERT_EQ(mkfifo((dir.percorso() / "ZOR.CFG").c_str(), 0644), 0);
    const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "0\n");
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ERRORE : Impossibile aprire ZOR.CFG: non è un file\n");
  }
  {
    CartellaLavori dir;
    ASSERT_EQ(mkfifo((dir.percorso() / "TIPO.DAT").c_str(), 0644), 0);
    const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "11\n\n\n0\n");
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.uscita.find("ERRORE : Impossibile aprire TIPO.DAT: non è un "
                            "file\n"),
              std::string::npos)
        << e.uscita;
  }
}

// A folder or a symbolic link that leads back to itself in place of the
// settings or the typology table: once "basic_filebuf::underflow" or the
// file system's English, now said in the program's words.
TEST(Avvio, CartellaOCollegamentoInCicloAlPostoDiUnFile) {
  struct Caso {
    const char* nome;
    bool ciclo;
    const char* perche;
  } casi[] = {
      {"ZOR.CFG", false, "è una cartella"},
      {"ZOR.CFG", true, "collegamento simbolico che rimanda a sé stesso"},
      {"TIPO.DAT", false, "è una cartella"},
      {"TIPO.DAT", true, "collegamento simbolico che rimanda a sé stesso"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.nome) + (c.ciclo ? " ciclo" : " cartella"));
    CartellaLavori dir;
    const fs::path p = dir.percorso() / c.nome;
    if (c.ciclo)
      fs::create_symlink(c.nome, p);
    else
      fs::create_directory(p);
    const std::string atteso =
        "ERRORE : Impossibile aprire " + std::string(c.nome) + ": " + c.perche;
    if (std::string(c.nome) == "ZOR.CFG") {
      const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "0\n");
      EXPECT_EQ(e.stato, 1);
      EXPECT_EQ(e.errori, atteso + "\n");
    } else {
      const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "11\n\n\n0\n");
      EXPECT_EQ(e.stato, 0) << e.errori;
      EXPECT_NE(e.uscita.find(atteso + "\n"), std::string::npos) << e.uscita;
    }
  }
}

// Command 17 named a symbolic link in a loop "file inesistente".
TEST(Avvio, ImportaUnCollegamentoInCiclo) {
  CartellaLavori dir;
  fs::create_symlink("GIRO.GSI", dir.percorso() / "GIRO.GSI");
  const Esito e =
      esegui(ZOR_EXE, {dir.percorso().string()}, "17\nLAV\nGIRO.GSI\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("FILE NON IMPORTATO - collegamento simbolico che "
                          "rimanda a sé stesso: GIRO.GSI\n"),
            std::string::npos)
      << e.uscita;
}

// A download killed between its write and its rename left the only copy
// of its lines in a temporary file: the next start puts it in the rescue
// folder, says where, and waits for Enter before the menu clears the
// screen.
TEST(Avvio, SalvataggioInterrottoRecuperato) {
  CartellaLavori dir;
  const fs::path t = dir.percorso() / "LAV" / "Ver0001" / ".LAV.RIL.k9Lm2Q";
  scrivi(t, "2=A\r\n\x1a");
  fs::last_write_time(
      t, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  const std::string atteso =
      "Il file di un salvataggio interrotto è stato messo in RECUPERO/LAV_";
  ASSERT_EQ(e.uscita.substr(0, atteso.size()), atteso) << e.uscita;
  const std::string cartella =
      e.uscita.substr(atteso.size() - 4, e.uscita.find('/', atteso.size()) -
                                             atteso.size() + 4);
  EXPECT_NE(e.uscita.find("/LAV.RIL\n\nBATTI INVIO PER CONTINUARE"),
            std::string::npos)
      << e.uscita;
  EXPECT_EQ(leggi(dir.percorso() / "RECUPERO" / cartella / "LAV.RIL"),
            "2=A\r\n\x1a");
  EXPECT_FALSE(fs::exists(t));
}

}  // namespace
}  // namespace zor::test
