// The received-data listing sent to each device: screen pages at a
// terminal and without one, the file, and the printer through a stand-in
// "lp" first on PATH that records its arguments.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "support/programma.h"
#include "support/pty.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

const char* const PAUSA = "-- INVIO continua, Q esce --";

// A download whose listing has 6 + \a punti lines: 4 header lines, the
// empty line and heading of station A, one row per point.
void scarico_con_punti(int punti) {
  std::string ril = "2=A\r\n";
  for (int i = 1; i <= punti; ++i)
    ril += fmt::format("5=P{}\r\n", i);
  scrivi("LAV/Ver0001/LAV.RIL", ril + "\x1a");
}

std::string riga_punto(int i) {
  return fmt::format("{:>6} {:<5} {:>3} {:>7} {:>10} {:>10} {:>10}", "",
                     fmt::format("P{}", i), "", "", "", "", "");
}

int conta(const std::string& s, const std::string& cosa) {
  int n = 0;
  for (auto p = s.find(cosa); p != std::string::npos; p = s.find(cosa, p + 1))
    ++n;
  return n;
}

struct Pagine {
  int punti;
  std::string risposta;  // typed at the pause
  int pause;
  int ultimo_mostrato;
};

TEST(EmettiVideo, PagineDi22RigheAlTerminale) {
  const Pagine casi[] = {
      {16, "", 0, 16},   // 22 lines: no pause
      {17, "\r", 1, 17},  // 23 lines: one pause after line 22
      {17, "q\r", 1, 16},  // q there ends the display
      {17, " Q \r", 1, 16},
      {39, "\r", 1, 39},  // 45 lines: pauses after 22 and 44
  };
  for (const Pagine& c : casi) {
    SCOPED_TRACE(fmt::format("{} points, answer {:?}", c.punti, c.risposta));
    CartellaLavori dir;
    scarico_con_punti(c.punti);
    ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
    ASSERT_TRUE(zor.aspetta("Scelta : "));
    zor.scrivi("2\r");
    ASSERT_TRUE(zor.aspetta("Nome Lavoro: "));
    zor.scrivi("LAV\r");
    ASSERT_TRUE(zor.aspetta("Scelta [V]: "));
    zor.scrivi("\r");
    if (c.pause) {
      for (int k = 0; k < (c.punti == 39 ? 2 : 1); ++k) {
        ASSERT_TRUE(zor.aspetta(PAUSA));
        zor.scrivi(c.risposta);
      }
    }
    ASSERT_TRUE(zor.aspetta("BATTI INVIO PER CONTINUARE"));
    zor.scrivi("\r");
    ASSERT_TRUE(zor.aspetta("Scelta : "));
    zor.scrivi("0\r");
    EXPECT_EQ(zor.fine(), 0);
    const std::string& out = zor.uscita();
    EXPECT_EQ(conta(out, PAUSA), c.punti == 39 ? 2 : c.pause);
    // The pause follows line 22, the 16th point.
    if (c.pause) {
      EXPECT_NE(out.find(riga_punto(16) + "\r\n" + PAUSA), std::string::npos);
    }
    EXPECT_NE(out.find(riga_punto(c.ultimo_mostrato) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(out.find(riga_punto(c.ultimo_mostrato + 1) + "\r\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists("LAV/Ver0001/LAVR.PRN"));
  }
}

TEST(EmettiVideo, SenzaTerminaleTuttoSenzaPause) {
  CartellaLavori dir;
  scarico_con_punti(40);
  for (const char* risposta : {"\n", "video\n", "v\n"}) {
    SCOPED_TRACE(risposta);
    const Esito e = esegui(ZOR_EXE, {dir.percorso().string()},
                           std::string("2\nLAV\n") + risposta + "\n0\n");
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(conta(e.uscita, PAUSA), 0);
    EXPECT_NE(e.uscita.find(riga_punto(40) + "\n\nBATTI INVIO PER CONTINUARE"),
              std::string::npos);
    EXPECT_FALSE(fs::exists("LAV/Ver0001/LAVR.PRN"));
  }
}

// The listing of one point, as a DOS text file.
std::string file_atteso() {
  return fmt::format(
      "ZOR - DATI RICEVUTI   Lavoro: LAV Ver0001   {}\r\n"
      "\r\n"
      " Staz. Punto Cod   H pr.         Hz          V  Dist.inc.\r\n"
      "{}\r\n"
      "\r\n"
      "STAZIONE A   H strumento 0.0\r\n"
      "{}\r\n\x1a",
      [] {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return fmt::format("{:02d}/{:02d}/{:04d}", tm.tm_mday, tm.tm_mon + 1,
                           tm.tm_year + 1900);
      }(),
      std::string(58, '-'), riga_punto(1));
}

TEST(EmettiFile, OgniSceltaNonVWScriveIlFile) {
  for (const char* risposta : {"f", "F", "x", "file"}) {
    SCOPED_TRACE(risposta);
    CartellaLavori dir;
    scarico_con_punti(1);
    const Esito e = esegui(ZOR_EXE, {dir.percorso().string()},
                           std::string("2\nLAV\n") + risposta + "\n\n0\n");
    EXPECT_EQ(e.stato, 0) << e.errori;
    const fs::path file = dir.percorso() / "LAV/Ver0001/LAVR.PRN";
    EXPECT_NE(e.uscita.find("\nDevice di stampa:  V = video   F = file "
                            "LAV/Ver0001/LAVR.PRN   S = stampante\n"
                            "Scelta [V]: Scritto " +
                            file.string() + "\n\nBATTI INVIO PER CONTINUARE"),
              std::string::npos)
        << e.uscita;
    EXPECT_EQ(esadecimale(leggi(file)), esadecimale(file_atteso()));
  }
}

// A stand-in "lp" in a folder of its own, first on PATH.  It records its
// arguments, one a line, in lp.txt of the working folder (the jobs
// folder), and ends with \a stato.
fs::path lp_finto(const fs::path& cartella, int stato) {
  const fs::path bin = cartella / "bin";
  fs::create_directories(bin);
  scrivi(bin / "lp", fmt::format("#!/bin/sh\nprintf '%s\\n' \"$@\" > lp.txt\n"
                                 "exit {}\n",
                                 stato));
  chmod((bin / "lp").c_str(), 0755);
  return bin;
}

TEST(EmettiStampante, LpConLeSueArgomenti) {
  struct Caso {
    const char* stampante;
    int stato;
    std::string argomenti;
    std::string messaggio;
  };
  const Caso casi[] = {
      {"", 0, "LAV/Ver0001/LAVR.PRN\n", "Inviato alla stampante.\n"},
      // A name with a blank and a quote reaches lp as one argument.
      {"Ufficio 'due'; rm -rf x", 0,
       "-d\nUfficio 'due'; rm -rf x\nLAV/Ver0001/LAVR.PRN\n",
       "Inviato alla stampante.\n"},
      {"PDF", 3, "-d\nPDF\nLAV/Ver0001/LAVR.PRN\n",
       "Stampa non riuscita: lp terminato con stato 3\n"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.stampante);
    CartellaLavori dir;
    const fs::path bin = lp_finto(dir.percorso() / "..tmp", c.stato);
    scarico_con_punti(1);
    scrivi("ZOR.CFG", fmt::format("stampante={}\n", c.stampante));
    const Esito e =
        esegui(ZOR_EXE, {dir.percorso().string()}, "2\nLAV\ns\n\n0\n",
               {{"PATH", bin.string() + ":" + std::getenv("PATH")}});
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(leggi("lp.txt"), c.argomenti);
    const fs::path file = dir.percorso() / "LAV/Ver0001/LAVR.PRN";
    EXPECT_NE(e.uscita.find("Scritto " + file.string() + "\n" + c.messaggio +
                            "\nBATTI INVIO PER CONTINUARE"),
              std::string::npos)
        << e.uscita;
    EXPECT_EQ(esadecimale(leggi(file)), esadecimale(file_atteso()));
  }
}

TEST(EmettiStampante, LpMancante) {
  CartellaLavori dir;
  scarico_con_punti(1);
  const fs::path vuota = dir.percorso() / "..vuota";
  fs::create_directories(vuota);
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "2\nLAV\nS\n\n0\n",
                         {{"PATH", vuota.string()}});
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("\nStampa non riuscita: lp: No such file or "
                          "directory\n\nBATTI INVIO PER CONTINUARE"),
            std::string::npos)
      << e.uscita;
  EXPECT_TRUE(fs::exists("LAV/Ver0001/LAVR.PRN"));
}

TEST(StampaRicevuti, LavoroInesistente) {
  CartellaLavori dir;
  scrivi("LAV/Ver0001/nota.txt", "");  // a download without received data
  for (const char* nome : {"LAV", "ALTRO", ""}) {
    SCOPED_TRACE(nome);
    const Esito e = esegui(ZOR_EXE, {dir.percorso().string()},
                           std::string("2\n") + nome + "\n\n0\n");
    EXPECT_NE(e.uscita.find("Nome Lavoro: LAVORO INESISTENTE\n\nBATTI INVIO "
                            "PER CONTINUARE"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace zor::test
