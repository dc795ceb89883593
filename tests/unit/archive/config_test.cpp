// The settings file: loading, saving, command 15 and the export folder.
#include "archive/config.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/configurazione.h"
#include "base/errore.h"
#include "platform/sistema.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::Console;

// The system's own line end and default port in place of LF and the Linux
// port; the literal bytes of each system are checked in config_posix_test
// and config_win32_test.
std::string nativo(std::string s) {
  for (auto p = s.find("/dev/ttyUSB0"); p != std::string::npos;
       p = s.find("/dev/ttyUSB0", p + piattaforma::PORTA_DEFAULT.size()))
    s.replace(p, 12, piattaforma::PORTA_DEFAULT);
  std::string r;
  for (const char c : s)
    r += c == '\n' ? std::string(piattaforma::A_CAPO) : std::string(1, c);
  return r;
}

constexpr const char* FILE_DEFAULT =
    "# Configurazione di ZOR\n"
    "porta=/dev/ttyUSB0\n"
    "baud=1200\n"
    "modo=7E1\n"
    "rtscts=N\n"
    "silenzio=15\n"
    "dir_kalpendo=.\n"
    "dir_pregeo=.\n"
    "stampante=\n";

TEST(Cfg, SenzaFileValgonoIDefault) {
  CartellaLavori dir;
  const Cfg cfg = carica_cfg();
  EXPECT_EQ(cfg.size(), 8u);
  EXPECT_EQ(cfg.at("porta"), piattaforma::PORTA_DEFAULT);
  EXPECT_EQ(cfg.at("stampante"), "");
  EXPECT_FALSE(fs::exists("ZOR.CFG"));
}

TEST(Cfg, RigheDiOgniTipo) {
  const Cfg cfg = leggi_cfg(
      "# commento=ignorato\r\n"
      "   porta   =   COM3  \r\n"
      "  # baud=9600\n"
      "riga senza uguale\n"
      "\n"
      "modo=8N1\r"
      "silenzio=abc\n"
      "chiave=valore=con=uguali\n"
      "modo=7E1");
  EXPECT_EQ(cfg.at("porta"), "COM3");
  EXPECT_EQ(cfg.at("baud"), "1200");
  EXPECT_EQ(cfg.at("modo"), "7E1");  // a later line wins
  EXPECT_EQ(cfg.at("silenzio"), "abc");
  EXPECT_EQ(cfg.at("chiave"), "valore=con=uguali");
  EXPECT_EQ(cfg.count("# commento"), 0u);
}

TEST(Cfg, TestoNonUtf8Fallisce) {
  EXPECT_THROW(leggi_cfg("porta=COM\xE0\n"), Errore);
}

// The message names the line to mend and the way back to the defaults.
TEST(Cfg, TestoNonUtf8DiceLaRiga) {
  struct Caso {
    const char* testo;
    int riga;
  };
  const Caso casi[] = {
      {"porta=COM\xE0\n", 1},
      {"# Configurazione di ZOR\r\nporta=COM1\r\ndir_pregeo=c\xE0sa\r\n", 3},
      {"a=1\rb=2\rc=\xC3\n", 3},
      {"a=1\n\nb=\xFF", 3},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    try {
      leggi_cfg(c.testo);
      ADD_FAILURE() << "no failure";
    } catch (const Errore& e) {
      EXPECT_EQ(std::string(e.what()),
                fmt::format("ZOR.CFG non è un testo UTF-8 valido (riga {0}): "
                            "correggi la riga {0} con un editor UTF-8, o "
                            "cancella ZOR.CFG per le impostazioni "
                            "predefinite",
                            c.riga));
    }
  }
}

TEST(Cfg, SalvaScriveOttoChiaviInOrdine) {
  CartellaLavori dir;
  Cfg cfg = leggi_cfg("porta=COM3\naltro=x\n");
  salva_cfg(cfg);
  EXPECT_EQ(test::leggi("ZOR.CFG"),
            nativo("# Configurazione di ZOR\nporta=COM3\nbaud=1200\nmodo=7E1\n"
                   "rtscts=N\nsilenzio=15\ndir_kalpendo=.\ndir_pregeo=.\n"
                   "stampante=\n"));
  EXPECT_EQ(carica_cfg().at("porta"), "COM3");
}

// The survey check's tolerance, put in the file by hand, survives a save;
// a key the program does not know still does not.
TEST(Cfg, SalvaTieneLeImpostazioniDeiComandi) {
  CartellaLavori dir;
  salva_cfg(leggi_cfg("altro=x\n tolleranza_punti = 0,02\nporta=COM3\n"));
  EXPECT_EQ(test::leggi("ZOR.CFG"),
            nativo("# Configurazione di ZOR\nporta=COM3\nbaud=1200\nmodo=7E1\n"
                   "rtscts=N\nsilenzio=15\ndir_kalpendo=.\ndir_pregeo=.\n"
                   "stampante=\ntolleranza_punti=0,02\n"));
}

TEST(Cfg, SalvaDefaultByteperByte) {
  CartellaLavori dir;
  salva_cfg(leggi_cfg(""));
  EXPECT_EQ(test::leggi("ZOR.CFG"), nativo(FILE_DEFAULT));
}

TEST(Configurazione, DialogoCompleto) {
  CartellaLavori dir;
  Cfg cfg = leggi_cfg("stampante=HP\naltro=x\n");
  Console con(
      "COM3\n"     // porta
      "9600\n"     // baud
      "8n1\n"      // modo
      "s\n"        // rtscts
      "\n"         // silenzio
      "export\n"   // dir_kalpendo
      "\n"         // dir_pregeo
      "\n"         // stampante: an empty answer keeps it
      "\n");       // attendi
  configurazione(cfg);
  EXPECT_EQ(test::leggi("ZOR.CFG"),
            nativo("# Configurazione di ZOR\nporta=COM3\nbaud=9600\nmodo=8N1\n"
                   "rtscts=S\nsilenzio=15\ndir_kalpendo=export\ndir_pregeo=.\n"
                   "stampante=HP\n"));
  const std::string out = con.uscita();
  EXPECT_NE(out.find("Porte seriali trovate: "), std::string::npos);
  EXPECT_NE(out.find(fmt::format("Porta di comunicazione [{}]: ",
                                 piattaforma::PORTA_DEFAULT) +
                     "Velocità (baud) [1200]: Modo 7E1 / 8N1 [7E1]: "
                     "Handshake RTS/CTS (S/N) [N]: "
                     "Secondi di silenzio per fine ricezione [15]: "
                     "(cartelle archivi: . = cartella dell'elaborazione)\n"
                     "Cartella archivi KALPENDO (.PQR) [.]: "
                     "Cartella archivi PREGEO [.]: "
                     "Stampante (vuoto = predefinita) [HP]: "
                     "Configurazione salvata in ZOR.CFG\n\n"
                     "BATTI INVIO PER CONTINUARE"),
            std::string::npos)
      << out;
  EXPECT_EQ(cfg.at("altro"), "x");  // stays in the map, not in the file
}

// Answers typed on a Latin-1 terminal (or piped from a Windows file) are
// read as Windows-1252, so the file stays UTF-8 and the next start reads
// it; UTF-8 answers stay as they are.
TEST(Configurazione, RisposteLatin1DiventanoUtf8) {
  CartellaLavori dir;
  Cfg cfg = leggi_cfg("");
  Console con(
      "\n\n\n\n\n"
      "c\xE0rtella\n"             // Latin-1 à
      "prova \x80 \x81\n"         // euro sign, an unassigned byte
      "st\xC3\xA0mpante\n"       // UTF-8 à
      "\n");
  configurazione(cfg);
  EXPECT_EQ(cfg.at("dir_kalpendo"), "c\xC3\xA0rtella");
  EXPECT_EQ(cfg.at("dir_pregeo"), "prova \xE2\x82\xAC \xEF\xBF\xBD");
  EXPECT_EQ(cfg.at("stampante"), "st\xC3\xA0mpante");
  const Cfg riletta = carica_cfg();
  EXPECT_EQ(riletta.at("dir_kalpendo"), "c\xC3\xA0rtella");
  EXPECT_EQ(riletta.at("stampante"), "st\xC3\xA0mpante");
}

TEST(Configurazione, ModoSconosciutoResta) {
  CartellaLavori dir;
  Cfg cfg = leggi_cfg("rtscts=X\n");
  Console con("\n\n9N1\n\n\n\n\n\n\n");
  configurazione(cfg);
  EXPECT_EQ(cfg.at("modo"), "7E1");
  EXPECT_EQ(cfg.at("rtscts"), "N");
  EXPECT_NE(con.uscita().find("Handshake RTS/CTS (S/N) [X]: "), std::string::npos);
}

TEST(Configurazione, FileNonScrivibileLasciaIlVecchio) {
  CartellaLavori dir;
  fs::create_directory("ZOR.CFG.d");
  // A folder in the way of the file makes the rename fail.
  fs::create_directory("ZOR.CFG");
  Cfg cfg = leggi_cfg("");
  Console con("COM9\n\n\n\n\n\n\n\n\n");
  EXPECT_THROW(configurazione(cfg), Errore);
  EXPECT_EQ(cfg.at("porta"), "COM9");
  EXPECT_TRUE(fs::is_directory("ZOR.CFG"));
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_FALSE(e.path().filename().string().starts_with(".ZOR.CFG"))
        << "temporary file left behind";
}

TEST(CartellaEsportazione, Casi) {
  const fs::path elab = "CASCINA/Ver0001/ElabVer0001";
  EXPECT_EQ(cartella_esportazione(".", elab), elab);
  EXPECT_EQ(cartella_esportazione("", elab), elab);
  EXPECT_EQ(cartella_esportazione("   ", elab), elab);
  EXPECT_EQ(cartella_esportazione("./", elab), fs::path("./"));
  EXPECT_EQ(cartella_esportazione("export", elab), fs::path("export"));
}

}  // namespace
}  // namespace zor
