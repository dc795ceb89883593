// Command 17 on files a surveyor can hand it: one that grows while it is
// read, and a large one that is no text.
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/ricezione_dati.h"
#include "archive/config.h"
#include "formats/ril.h"
#include "instrument/importa.h"
#include "support/guasti.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::leggi;

std::string importa_con(const std::string& risposte) {
  test::Console con(risposte);
  Cfg cfg;
  importa(cfg);
  return con.uscita();
}

// Written on while it is read, the file gives a .RAW and a .RIL of the same
// bytes: the lines of the .RIL are the lines of the .RAW, and the screen
// counts what the files hold.
TEST(Importa, FileCheCresceDaUnaSolaLettura) {
  test::CartellaLavori dir;
  const std::string riga = "5=P1 7=12.3456 8=99.1234 9=12.345\r\n";
  {
    std::ofstream f("CRESCE.TXT", std::ios::binary);
    for (int i = 0; i < 100000; ++i)
      f << riga;
  }
  std::atomic<bool> fine = false;
  std::thread scrittore([&] {
    std::ofstream f("CRESCE.TXT", std::ios::binary | std::ios::app);
    while (!fine) {
      f << riga;
      f.flush();
    }
  });
  std::string schermo;
  try {
    schermo = importa_con("LAV\nCRESCE.TXT\n\n\n\n");
  } catch (...) {
    fine = true;
    scrittore.join();
    throw;
  }
  fine = true;
  scrittore.join();

  const std::string raw = leggi("LAV/Ver0001/LAV.RAW");
  const std::string ril = leggi("LAV/Ver0001/LAV.RIL");
  const Ricevuto r = ricevi_file(
      {reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()});
  EXPECT_GE(r.righe.size(), 100000u);
  EXPECT_TRUE(ril == testo_ril(r.righe));
  EXPECT_NE(schermo.find(std::to_string(raw.size()) + " byte, " +
                         std::to_string(r.righe.size()) + " righe -> "),
            std::string::npos)
      << schermo.substr(0, 2000);
}

// A gigabyte that is all holes is told from its first bytes and refused
// before anything is stored or asked.
TEST(Importa, GrandeFileNonTestoRifiutato) {
  test::CartellaLavori dir;
  { std::ofstream("BUCHI.BIN", std::ios::binary); }
  fs::resize_file("BUCHI.BIN", std::uintmax_t{1} << 30);
  const std::string schermo = importa_con("LAV\nBUCHI.BIN\n\n");
  EXPECT_NE(schermo.find(
                "FILE NON IMPORTATO - non è un file di testo: BUCHI.BIN\n"),
            std::string::npos)
      << schermo;
  EXPECT_FALSE(fs::exists("LAV"));
}

// A full disk while the download is written: the failure is shown, the
// data reach the rescue folder, and the job keeps no half download.
TEST(Importa, DiscoPienoInRecupero) {
  test::CartellaLavori dir;
  const std::string dati = "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n";
  test::scrivi("DATI.TXT", dati);
  std::string schermo;
  {
    test::Guasto g(test::Passo::SCRIVI, ENOSPC);
    schermo = importa_con("LAV\nDATI.TXT\n\n\n");
    EXPECT_TRUE(g.scattato());
  }
  EXPECT_NE(schermo.find("ERRORE : Impossibile scrivere " +
                         test::percorso_nativo("LAV/Ver0001/LAV.RAW") +
                         ": No space left on device\nDATI RICEVUTI SALVATI IN "),
            std::string::npos)
      << schermo;
  EXPECT_EQ(test::contenuto("LAV/Ver0001"), std::vector<std::string>{});
  ASSERT_EQ(test::contenuto("RECUPERO").size(), 1u);
  const fs::path rec = fs::path("RECUPERO") / test::contenuto("RECUPERO")[0];
  EXPECT_EQ(leggi(rec / "LAV.RAW"), dati);
}

}  // namespace
}  // namespace zor
