// The survey and typology editors at a real terminal when the session is
// cut short: Ctrl+C asks before changes are dropped, and the window
// closing (SIGHUP) or the system ending the program (SIGTERM) sends them to
// the rescue folder.
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/archivio.h"
#include "formats/rilievo.h"
#include "formats/tipologie.h"
#include "support/pty.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

const fs::path RIC = "LAV/Ver0001/ElabVer0001/LAV.RIC";

// The survey LAV: station A and one point.
void prepara() {
  Rilievo ril("LAV", "261015", "Ver0001", "ElabVer0001");
  ril.rec = {Record('S', "A", 0, 0, 0, 1.5), Record('.', "P1", 70, 90, 100)};
  salva_rilievo(ril);
}

std::vector<std::string> stazioni(const std::vector<std::uint8_t>& byte) {
  std::vector<std::string> n;
  for (const Record& r : Rilievo::da_byte(byte, "LAV", "", "", "").rec)
    if (r.stazione())
      n.push_back(r.nome);
  return n;
}

// The only folder of the rescue folder.
fs::path recupero() {
  std::vector<fs::path> cartelle;
  for (const auto& v : fs::directory_iterator("RECUPERO"))
    cartelle.push_back(v.path());
  EXPECT_EQ(cartelle.size(), 1u);
  return cartelle.empty() ? fs::path() : cartelle[0];
}

// Command 4 on job LAV, its first question waiting.
void apri_editor(ProgrammaPty& zor) {
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("4\r");
  ASSERT_TRUE(zor.aspetta("Nome Lavoro: "));
  zor.scrivi("LAV\r");
  ASSERT_TRUE(zor.aspetta("Stazione: "));
}

// Command 4 up to station A renamed B, the height question waiting.
void rinomina_stazione(ProgrammaPty& zor) {
  apri_editor(zor);
  zor.scrivi("A\r");
  ASSERT_TRUE(zor.aspetta("Comando: "));
  zor.scrivi("S\r");
  ASSERT_TRUE(zor.aspetta("Codice Stazione [A]: "));
  zor.scrivi("B\r");
  ASSERT_TRUE(zor.aspetta("Altezza strumentale [1.5]: "));
}

// Command 10 up to a new typology 7 MURO, the next code asked.
void nuova_tipologia(ProgrammaPty& zor) {
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("10\r");
  ASSERT_TRUE(zor.aspetta("Codice Tipologia (1-99): "));
  zor.scrivi("7\r");
  ASSERT_TRUE(zor.aspetta("DESCRIZIONE (- = cancella): "));
  zor.scrivi("MURO\r");
  for (const char* domanda : {"GEO. (geometria) [1]: ", "QUA. (qualità) [1]: ",
                              "SIM. (simbolo grafico) [1]: "}) {
    ASSERT_TRUE(zor.aspetta(domanda));
    zor.scrivi("\r");
  }
  ASSERT_TRUE(zor.aspetta("Codice Tipologia (1-99): "));
}

// Closing the window in the middle of either editor once lost every
// change; now the session goes to the rescue folder, as at the end of
// input, the screen names the file, and the program ends.
TEST(EditorSegnali, ChiusuraMandaLeModificheAlRecupero) {
  for (const int segnale : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(segnale);
    {
      CartellaLavori dir;
      prepara();
      const std::string prima = leggi(RIC);
      ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
      rinomina_stazione(zor);
      zor.segnale(segnale);
      ASSERT_TRUE(
          zor.aspetta("ERRORE : modifiche salvate solo in RECUPERO/LAV_"));
      ASSERT_TRUE(zor.aspetta("/LAV.RIC\r\n"));
      EXPECT_EQ(zor.fine(), 128 + segnale);
      EXPECT_EQ(leggi(RIC), prima);
      EXPECT_EQ(stazioni(leggi_byte(recupero() / "LAV.RIC")),
                (std::vector<std::string>{"B"}));
    }
    {
      CartellaLavori dir;
      ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
      nuova_tipologia(zor);
      zor.segnale(segnale);
      ASSERT_TRUE(
          zor.aspetta("ERRORE : modifiche salvate solo in RECUPERO/TIPO_"));
      ASSERT_TRUE(zor.aspetta("/TIPO.DAT\r\n"));
      EXPECT_EQ(zor.fine(), 128 + segnale);
      EXPECT_FALSE(fs::exists("TIPO.DAT"));
      const Tipologie tip =
          Tipologie::da_byte(leggi_byte(recupero() / "TIPO.DAT"));
      EXPECT_EQ(tip.descr(7), "MURO");
    }
  }
}

// Without changes the request ends the editor as it ends any command:
// nothing goes to the rescue folder.
TEST(EditorSegnali, SenzaModificheNienteRecupero) {
  CartellaLavori dir;
  prepara();
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  apri_editor(zor);
  zor.segnale(SIGHUP);
  EXPECT_EQ(zor.fine(), 128 + SIGHUP);
  EXPECT_FALSE(fs::exists("RECUPERO"));
}

// Ctrl+C with changes not saved asks first: no (the default) goes back to
// the editor with every change, yes drops them as Ctrl+C always did.
TEST(EditorSegnali, CtrlCChiedePrimaDiAbbandonare) {
  {
    CartellaLavori dir;
    prepara();
    ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
    rinomina_stazione(zor);
    zor.scrivi("\x03");
    ASSERT_TRUE(zor.aspetta(
        "\r\nLe modifiche non sono salvate: le abbandono? (S/N) [N]: "));
    zor.scrivi("\r");
    ASSERT_TRUE(zor.aspetta("Stazioni: B\r\n"));
    ASSERT_TRUE(zor.aspetta("Stazione: "));
    zor.scrivi("\r");
    ASSERT_TRUE(zor.aspetta("? (S/N) [S]: "));
    zor.scrivi("\r");
    ASSERT_TRUE(zor.aspetta("Salvato.\r\n"));
    zor.scrivi("\r");
    ASSERT_TRUE(zor.aspetta("Scelta : "));
    zor.scrivi("0\r");
    EXPECT_EQ(zor.fine(), 0);
    EXPECT_EQ(stazioni(leggi_byte(RIC)), (std::vector<std::string>{"B"}));
  }
  for (const char* abbandona : {"S\r", "\x03"}) {
    SCOPED_TRACE(abbandona);
    CartellaLavori dir;
    ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
    nuova_tipologia(zor);
    zor.scrivi("\x03");
    ASSERT_TRUE(zor.aspetta(
        "\r\nLe modifiche non sono salvate: le abbandono? (S/N) [N]: "));
    zor.scrivi(abbandona);
    ASSERT_TRUE(zor.aspetta("\r\nInterrotto.\r\n"));
    ASSERT_TRUE(zor.aspetta("Scelta : "));
    zor.scrivi("0\r");
    EXPECT_EQ(zor.fine(), 0);
    EXPECT_FALSE(fs::exists("TIPO.DAT"));
    EXPECT_FALSE(fs::exists("RECUPERO"));
  }
  // Nothing changed: Ctrl+C ends the command at once, as ever.
  CartellaLavori dir;
  prepara();
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  apri_editor(zor);
  zor.scrivi("\x03");
  ASSERT_TRUE(zor.aspetta("\r\nInterrotto.\r\n"));
  EXPECT_EQ(zor.uscita().find("abbandono"), std::string::npos);
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("0\r");
  EXPECT_EQ(zor.fine(), 0);
}

}  // namespace
}  // namespace zor::test
