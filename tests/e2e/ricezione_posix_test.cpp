// Reception end to end: the program reads a pseudo-terminal named in
// ZOR.CFG while the test plays the instrument on the other end.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/versione.h"
#include "support/programma.h"
#include "support/pty.h"
#include "support/strumento.h"
#include "support/supporto.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// Today's local date in the given fmt pattern, so the expectations match the date the program
// stamps whatever day the test runs.
std::string oggi(const char* formato) {
  return fmt::format(fmt::runtime(formato),
                     fmt::localtime(std::time(nullptr)));
}

// The defaults 8N1 and 1200 baud match the port line that inizio_ricezione expects. Silence and
// baud are passed as text so that tests can write values the program must refuse, such as "presto"
// or "12x".
void scrivi_cfg(const std::string& porta, const std::string& modo = "8N1",
                const std::string& silenzio = "0.5",
                const std::string& baud = "1200") {
  scrivi("ZOR.CFG", fmt::format("porta={}\nbaud={}\nmodo={}\nsilenzio={}\n",
                                porta, baud, modo, silenzio));
}

const std::string RIGA(78, '=');

std::string titolo(const std::string& t) {
  // A leading space, the title left-aligned in 40 columns and the version right-aligned in 36 fill
  // 77 columns under the 78-wide rule.
  return fmt::format("{}\n {:<40}{:>36}\n{}\n", RIGA, t,
                     VERSIONE, RIGA);
}

// What the command wrote: from its title to the menu that follows it.
std::string comando(const std::string& uscita) {
  // The captured text runs from the first "Scelta : " prompt to the next menu title, so it holds
  // only the first command run. The 9 skipped characters are the prompt itself. If inizio is npos,
  // the find from npos also returns npos, so the one check covers both misses.
  const auto inizio = uscita.find("Scelta : ");
  const auto fine = uscita.find(RIGA + "\n ZOR ", inizio);
  if (inizio == std::string::npos || fine == std::string::npos)
    return "(menu not found)\n" + uscita;
  return uscita.substr(inizio + 9, fine - inizio - 9);
}

// "Nome Lavoro: " is followed directly by the port line because piped input is not echoed, so the
// typed name never reaches the screen.
std::string inizio_ricezione(const std::string& porta) {
  return titolo("RICEZIONE DATI") + "Nome Lavoro: " +
         fmt::format("Porta {} a 1200 baud, 8N1\n", porta) +
         "\nBATTI INVIO PER INIZIARE LA RICEZIONE"
         "BATTI <ESCAPE> (o CTRL+C) PER TERMINARE LA RICEZIONE\n"
         "ATTESA : inizio trasferimento\n\n";
}

// A header and records of the survey file, by hand: MBF8 1.0 is
// 00..00 81, 2.0 is 00..00 82, 3.0 is 00 00 00 00 00 00 40 82.
const char* const ZERO8 = "00 00 00 00 00 00 00 00 ";
// The six-character date from oggi goes into the header byte by byte, so the expected file matches
// a conversion made today. The tests pass as n the number of records they append after the header.
std::string testa_ric(int n) {
  std::string h = "45 44 50 20 1A 20 00 ";
  for (char c : oggi("{:%y%m%d}"))
    h += fmt::format("{:02X} ", c);
  h += "4C 41 56 ";  // LAV
  // Pads the three name bytes with 47 spaces up to the fixed width of the header field.
  for (int i = 0; i < 47; ++i)
    h += "20 ";
  h += "4D 14 00 20 00 00 00 00 00 14 00 20 00 00 00 00 00 14 00 20 00 ";
  h += fmt::format("{:02X} 00 20 20 20 00 00 00 00 ", n);
  return h;
}
// The fixed tail shared by both hand-built records, appended after their numeric fields.
std::string coda_rec() {
  std::string c = "00 00 ";  // code 0
  for (int i = 0; i < 20; ++i)
    c += "20 ";
  for (int i = 0; i < 24; ++i)
    c += "00 ";
  return c + "20 20 20 20 20 00 00 00 00 ";
}

// This run sends a complete stream closed by the "$" line, gives the name in lower case, and
// expects the job as LAV. The one "5=" line gives 1 point, and the station plus that point make 2
// converted records.
TEST(Ricezione, FineCorretta) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  s.invia("2=A\r\n3=1\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nlav\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  const std::string o = oggi("{:%d/%m/%Y}");
  EXPECT_EQ(comando(e.uscita),
            inizio_ricezione(s.porta()) +
                "  Stazione     A\n"
                "  H strumento  1\n"
                "  Punto        P1\n"
                "  Hz (gon)     1\n"
                "  V (gon)      2\n"
                "  Dist. incl.  3\n"
                "\n"
                "RICEZIONE TERMINATA CORRETTAMENTE\n"
                "6 righe, 1 punti -> LAV/Ver0001/LAV.RIL\n"
                "\n"
                "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
                "LAV/Ver0001/ElabVer0001/LAV.RIC\n" +
                fmt::format("LAV del {0} - Ver0001 del {0} - ElabVer0001 del "
                            "{0}\n\n",
                            o) +
                "- DATI LETTI              :     6\n"
                "- DATI SCARTATI           :     0\n"
                "- RECORD CONVERTITI       :     2   (1 stazioni, 1 punti)\n"
                "\nBATTI INVIO PER CONTINUARE");
  // The RIL keeps the received lines without the "$" line and ends with 1A, while the RAW keeps
  // every byte sent.
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"),
            "2=A\r\n3=1\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RAW"),
            "2=A\r\n3=1\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
  // Each record is six bytes of name, then four 8-byte numbers, then the common tail.
  const std::string stazione = "53 41 20 20 20 20 " + std::string(ZERO8) +
                               ZERO8 + ZERO8 + "00 00 00 00 00 00 00 81 " +
                               coda_rec();
  const std::string punto = "2E 50 31 20 20 20 00 00 00 00 00 00 00 81 "
                            "00 00 00 00 00 00 00 82 "
                            "00 00 00 00 00 00 40 82 " +
                            std::string(ZERO8) + coda_rec();
  // Comparing as hex makes a failure show which byte differs.
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/ElabVer0001/LAV.RIC")),
            esadecimale(da_esadecimale(testa_ric(2) + stazione + punto)));
  // A reception that yields data must not leave a file of unreadable bytes beside the job.
  EXPECT_FALSE(fs::exists("LAV/LAV_ILLEGGIBILE.RAW"));
}

TEST(Ricezione, SilenzioDopoUnDollaroSenzaFineRiga) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  // Parity bits as an instrument set to 7E1 sends them, read in 8N1.
  const std::string flusso = "\xb2\x3d\xc1\x8d\x0a\x35\x3d\x50\x0d$";
  s.invia(flusso);
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(comando(e.uscita),
            inizio_ricezione(s.porta()) +
                "  Stazione     A\n"
                "  Punto        P\n"
                "\n"
                "RICEZIONE TERMINATA PER INATTIVITA' (manca il '$' finale)\n"
                "2 righe, 1 punti -> LAV/Ver0001/LAV.RIL\n"
                "\n"
                "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
                "LAV/Ver0001/ElabVer0001/LAV.RIC\n" +
                fmt::format("LAV del {0} - Ver0001 del {0} - ElabVer0001 del "
                            "{0}\n\n",
                            oggi("{:%d/%m/%Y}")) +
                "- DATI LETTI              :     2\n"
                "- DATI SCARTATI           :     1\n"
                "- RECORD CONVERTITI       :     1   (1 stazioni, 0 punti)\n"
                "\nBATTI INVIO PER CONTINUARE");
  // The stored lines are the stream with the parity bits removed, each closed by CR LF, without
  // the trailing "$", and followed by 1A. The RAW keeps the stream untouched.
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/LAV.RIL")),
            "32 3D 41 0D 0A 35 3D 50 0D 0A 1A");
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/LAV.RAW")), esadecimale(flusso));
}

// Only CR, LF, a space and a control byte arrive: \r \n space \x1f \n \r \n make the 7 bytes
// reported. No download folder is made; the bytes go to LAV_ILLEGGIBILE.RAW beside the job.
TEST(Ricezione, ByteIlleggibili) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  s.invia("\r\n \x1f\n\r\n");
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(comando(e.uscita),
            inizio_ricezione(s.porta()) +
                "\n"
                "RICEZIONE TERMINATA PER INATTIVITA' (manca il '$' finale)\n"
                "Nessun dato ricevuto: LAV.RIL non creato.\n"
                "Arrivati 7 byte non interpretabili: prova modo 8N1 o altra "
                "velocità (menu 15).\n"
                "\nBATTI INVIO PER CONTINUARE");
  EXPECT_EQ(leggi("LAV/LAV_ILLEGGIBILE.RAW"), "\r\n \x1f\n\r\n");
  EXPECT_FALSE(fs::exists("LAV/Ver0001"));
}

// With Ver0001 and Ver0002 present, the next download is Ver0003. The "n" answer returns to the
// menu, so comando captures only up to the question. The second run's question is followed
// directly by the port line.
TEST(Ricezione, NuovoScaricoDopoConferma) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  scrivi("LAV/Ver0001/LAV.RIL", "2=X\r\n\x1a");
  scrivi("LAV/Ver0002/LAV.RIL", "2=Y\r\n\x1a");
  s.invia("2=A\r\n$\r\n");
  // First refused, then accepted.
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()},
                         "1\nLAV\nn\n1\nLAV\ns\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  const std::string domanda =
      "LAV.RIL > Esiste!!  CREO IL NUOVO SCARICO Ver0003? (S/N) [N]: ";
  EXPECT_EQ(comando(e.uscita),
            titolo("RICEZIONE DATI") + "Nome Lavoro: " + domanda);
  EXPECT_NE(e.uscita.find(domanda + fmt::format("Porta {}", s.porta())),
            std::string::npos);
  EXPECT_EQ(leggi("LAV/Ver0003/LAV.RIL"), "2=A\r\n\x1a");
  EXPECT_EQ(leggi("LAV/Ver0002/LAV.RIL"), "2=Y\r\n\x1a");
  EXPECT_TRUE(fs::exists("LAV/Ver0003/ElabVer0001/LAV.RIC"));
}

// Each case must fail before any folder is made. A missing device reports the system's error text,
// malformed rates ("12x", "1200.5") are called invalid, and a well-formed rate the port cannot use
// (1234) gets its own message.
TEST(Ricezione, PortaCheNonSiApre) {
  CartellaLavori dir;
  Strumento s;
  struct Caso {
    std::string porta, baud, messaggio;
  };
  const Caso casi[] = {
      {"/nessuna/porta", "1200",
       "Impossibile aprire la porta /nessuna/porta: No such file or "
       "directory\n"},
      {s.porta(), "12x",
       fmt::format("Impossibile aprire la porta {}: velocità non valida: "
                   "12x\n",
                   s.porta())},
      {s.porta(), "1200.5",
       fmt::format("Impossibile aprire la porta {}: velocità non valida: "
                   "1200.5\n",
                   s.porta())},
      {s.porta(), "1234",
       fmt::format("Impossibile aprire la porta {}: velocità 1234 non "
                   "supportata\n",
                   s.porta())},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.porta + " " + c.baud);
    scrivi_cfg(c.porta, "8N1", "1", c.baud);
    // After the error only one Enter is needed, then 0 quits.
    const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n0\n");
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(comando(e.uscita), titolo("RICEZIONE DATI") + "Nome Lavoro: " +
                                     c.messaggio +
                                     "\nBATTI INVIO PER CONTINUARE");
    EXPECT_FALSE(fs::exists("LAV"));
  }
}

// A non-numeric silence is reported as ERRORE, and nothing is created even though data are waiting
// on the port.
TEST(Ricezione, SilenzioNonNumerico) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta(), "8N1", "presto");
  s.invia("2=A\r\n$\r\n");
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("ERRORE : silenzio non valido: presto\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists("LAV"));
}

// At 115200 baud, 11520 bytes a second, in pieces as a UART delivers
// them: every byte must arrive.  The pace is the instrument's; nothing
// here measures the program's time.
TEST(Ricezione, Velocita115200SenzaPerdite) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta(), "8N1", "15", "115200");
  // The stream has 2 header lines plus 4 lines for each of 300 points, 1202 lines in all, and ends
  // with "$".
  std::string flusso = "2=S1\r\n3=1.500\r\n";
  int righe = 2;
  for (int i = 0; i < 300; ++i) {
    // i % 400 keeps each Hz value below 400 gon.
    flusso += fmt::format("5=P{}\r\n7={}.1234\r\n8=99.8765\r\n9={}.456\r\n", i,
                          i % 400, 10 + i);
    righe += 4;
  }
  flusso += "$\r\n";
  std::thread strumento([&] {
    // 1152 bytes every 100 ms gives 11520 bytes a second, the rate of 115200 baud at 10 bits per
    // byte.
    for (std::size_t i = 0; i < flusso.size(); i += 1152) {
      s.invia(std::string_view(flusso).substr(i, 1152));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n\n0\n");
  strumento.join();
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("RICEZIONE TERMINATA CORRETTAMENTE\n" +
                          fmt::format("{} righe, 300 punti", righe)),
            std::string::npos);
  EXPECT_TRUE(leggi("LAV/Ver0001/LAV.RAW") == flusso) << "bytes lost";
  // The RIL is the stream less the 3-byte "$\r\n" line plus the final 1A.
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL").size(), flusso.size() - 3 + 1);
}

// The program at a terminal, as far as the receive loop.
void fino_alla_ricezione(ProgrammaPty& zor) {
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("1\r");
  ASSERT_TRUE(zor.aspetta("Nome Lavoro: "));
  zor.scrivi("LAV\r");
  ASSERT_TRUE(zor.aspetta("BATTI INVIO PER INIZIARE LA RICEZIONE"));
  zor.scrivi("\r");
  ASSERT_TRUE(zor.aspetta("ATTESA : inizio trasferimento\r\n\r\n"));
}

void al_menu_e_fine(ProgrammaPty& zor) {
  ASSERT_TRUE(zor.aspetta("BATTI INVIO PER CONTINUARE"));
  zor.scrivi("\r");
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("0\r");
  EXPECT_EQ(zor.fine(), 0);
}

// ZOR on a new jobs folder with an instrument on a pseudo-terminal (15 s
// of silence allowed), at command 1 waiting for job LAV's data.
struct InRicezione {
  // The members are built in declaration order, and the constructor passes dir and s to avvia.
  // They must stay declared before zor.
  CartellaLavori dir;
  Strumento s;
  ProgrammaPty zor;

  InRicezione() : zor(avvia(dir, s)) { fino_alla_ricezione(zor); }

 private:
  static ProgrammaPty avvia(const CartellaLavori& dir, const Strumento& s) {
    // The configuration is written before the program is started, pointing at this instrument's
    // port with 15 s of silence allowed.
    scrivi_cfg(s.porta(), "8N1", "15");
    return ProgrammaPty(ZOR_EXE, {dir.percorso().string()});
  }
};

// No "$" is sent, so the reception is still running when the cable is pulled. The port error must
// still keep the 5 lines and convert them.
TEST(Ricezione, CavoStaccatoConservaIDati) {
  InRicezione r;
  const std::string flusso = "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n";
  r.s.invia(flusso);
  ASSERT_TRUE(r.zor.aspetta("  Dist. incl.  3\r\n"));
  r.s.stacca();
  // Seeing the last echoed line first ensures all the data were read before the disconnection.
  ASSERT_TRUE(r.zor.aspetta("\r\nRICEZIONE INTERROTTA - ERRORE DELLA PORTA: "));
  ASSERT_TRUE(r.zor.aspetta("\r\n5 righe, 1 punti -> LAV/Ver0001/LAV.RIL\r\n"));
  ASSERT_TRUE(
      r.zor.aspetta("CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
                    "LAV/Ver0001/ElabVer0001/LAV.RIC"));
  al_menu_e_fine(r.zor);
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RAW"), flusso);
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"),
            "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
  EXPECT_TRUE(fs::exists("LAV/Ver0001/ElabVer0001/LAV.RIC"));
}

// ESC before any data must store nothing and create no job folder.
TEST(Ricezione, EscPrimaDeiDati) {
  InRicezione r;
  r.zor.scrivi("\x1b");
  ASSERT_TRUE(
      r.zor.aspetta("\r\nRICEZIONE TERMINATA CON <ESCAPE>\r\n"
                    "Nessun dato ricevuto: LAV.RIL non creato.\r\n"));
  al_menu_e_fine(r.zor);
  EXPECT_FALSE(fs::exists("LAV"));
}

// "5=P" has no CR LF. It is stored in the RIL closed by CR LF, kept as it arrived in the RAW, and
// never echoed as a "  Punto" line.
TEST(Ricezione, EscConUnaRigaIncompleta) {
  InRicezione r;
  r.s.invia("2=A\r\n5=P");
  ASSERT_TRUE(r.zor.aspetta("  Stazione     A\r\n"));
  r.zor.scrivi("\x1b");
  // The unfinished line is stored without being shown.
  ASSERT_TRUE(
      r.zor.aspetta("\r\nRICEZIONE TERMINATA CON <ESCAPE>\r\n"
                    "2 righe, 1 punti -> LAV/Ver0001/LAV.RIL\r\n"));
  al_menu_e_fine(r.zor);
  EXPECT_EQ(r.zor.uscita().find("  Punto"), std::string::npos);
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"), "2=A\r\n5=P\r\n\x1a");
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RAW"), "2=A\r\n5=P");
}

TEST(Ricezione, CtrlCConservaIDati) {
  InRicezione r;
  r.s.invia("2=A\r\n");
  ASSERT_TRUE(r.zor.aspetta("  Stazione     A\r\n"));
  // Byte 03 is Ctrl+C typed at the terminal. It must end the reception with the same message as
  // ESC.
  r.zor.scrivi("\x03");
  ASSERT_TRUE(
      r.zor.aspetta("\r\nRICEZIONE TERMINATA CON <ESCAPE>\r\n"
                    "1 righe, 0 punti -> LAV/Ver0001/LAV.RIL\r\n"));
  al_menu_e_fine(r.zor);
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"), "2=A\r\n\x1a");
}

// The window closed or the machine shutting down while data come in: what
// arrived is stored as after ESC, the screen says why the reception ended,
// the program ends with the terminal echoing again and no temporary file.
TEST(Ricezione, SegnaliDiChiusuraConservanoIDati) {
  // Each signal must end the program with status 128 plus the signal number. Echo is expected off
  // during reception and back on afterwards, and the menu must not return.
  for (const int segnale : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(segnale);
    InRicezione r;
    EXPECT_FALSE(r.zor.eco_attiva());
    const std::string flusso = "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n";
    r.s.invia(flusso);
    ASSERT_TRUE(r.zor.aspetta("  Dist. incl.  3\r\n"));
    r.zor.segnale(segnale);
    ASSERT_TRUE(
        r.zor.aspetta("\r\nRICEZIONE INTERROTTA - CHIUSURA DEL "
                      "PROGRAMMA\r\n"
                      "5 righe, 1 punti -> LAV/Ver0001/LAV.RIL\r\n"));
    EXPECT_EQ(r.zor.fine(), 128 + segnale);
    EXPECT_TRUE(r.zor.eco_attiva());
    EXPECT_EQ(
        r.zor.uscita().find("Scelta : ", r.zor.uscita().find("RICEZIONE "
                                                             "INTERROTTA")),
        std::string::npos)
        << "the menu came back";
    EXPECT_EQ(leggi("LAV/Ver0001/LAV.RAW"), flusso);
    EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"),
              "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
    EXPECT_TRUE(fs::exists("LAV/Ver0001/ElabVer0001/LAV.RIC"));
    // Checks that no entry whose name starts with '.' is left anywhere under the working folder.
    for (const auto& e : fs::recursive_directory_iterator("."))
      EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
  }
}

// The same request at the question after a failed store (a file has the
// job's name): the data are already in the rescue folder, and the program
// ends without waiting for a name.
TEST(Ricezione, SegnaleAllaDomandaDelRecupero) {
  for (const int segnale : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(segnale);
    InRicezione r;
    // Because LAV is a file, creating LAV/Ver0001 fails once the complete stream arrives, and the
    // program asks for another name.
    scrivi("LAV", "un file, non una cartella");
    const std::string flusso = "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n";
    r.s.invia(flusso);
    ASSERT_TRUE(r.zor.aspetta("DATI RICEVUTI SALVATI IN RECUPERO/LAV_"));
    ASSERT_TRUE(r.zor.aspetta("Nome Lavoro: "));
    r.zor.segnale(segnale);
    EXPECT_EQ(r.zor.fine(), 128 + segnale);
    // The first entry of RECUPERO is taken as the single rescue folder made by this run.
    const auto voce = *fs::directory_iterator("RECUPERO");
    EXPECT_EQ(leggi(voce.path() / "LAV.RAW"), flusso);
    EXPECT_EQ(leggi("LAV"), "un file, non una cartella");
  }
}

// At a prompt the same request ends the program at once, the menu's too.
TEST(Ricezione, SegnaleAlMenuTerminaIlProgramma) {
  CartellaLavori dir;
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  // Command 15 stops at its first question. The signal arrives there, before anything is saved, so
  // ZOR.CFG must not exist.
  zor.scrivi("15\r");
  ASSERT_TRUE(zor.aspetta("Porta di comunicazione [/dev/ttyUSB0]: "));
  zor.segnale(SIGTERM);
  EXPECT_EQ(zor.fine(), 128 + SIGTERM);
  EXPECT_FALSE(fs::exists("ZOR.CFG"));
}

// A closed output is an ordinary error, not a silent death: the data that
// arrived are stored even though nothing can be shown.
TEST(Ricezione, UscitaChiusaNonUccide) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  s.invia("2=A\r\n$\r\n");
  const fs::path risposte = dir.percorso().parent_path() /
                            (dir.percorso().filename().string() + ".txt");
  scrivi(risposte, "1\nLAV\n\n\n0\n");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  // With the read end closed before the fork, and the parent closing its write end after it,
  // nobody can read what the program writes. Its writes to standard output then raise SIGPIPE
  // unless the program handles it.
  close(tubo[0]);  // nobody reads the program's output
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(tubo[1], STDOUT_FILENO);
    const int dentro = open(risposte.c_str(), O_RDONLY);
    dup2(dentro, STDIN_FILENO);
    execl(ZOR_EXE, ZOR_EXE, dir.percorso().c_str(), nullptr);
    // _exit with 127 marks an exec that failed in the child without running the test's own
    // cleanup.
    _exit(127);
  }
  close(tubo[1]);
  int stato = 0;
  waitpid(pid, &stato, 0);
  fs::remove(risposte);
  // Being killed by a signal counts as failure. The RIL must still be stored.
  EXPECT_FALSE(WIFSIGNALED(stato)) << "killed by signal " << WTERMSIG(stato);
  EXPECT_EQ(leggi("LAV/Ver0001/LAV.RIL"), "2=A\r\n\x1a");
}

// A name typed with a control character (Ctrl+@ gives NUL, which the
// system would cut the folder's name at) is no job: commands 1 and 17 end
// as on an empty name, and nothing is created.
TEST(Ricezione, NomeConCaratteriDiControllo) {
  // A NUL is placed both first and in the middle of the name, for command 1 and command 17.
  const struct {
    const char* comando;
    std::string nome;
  } casi[] = {
      {"1", std::string("\0LAV", 4)},
      {"1", std::string("LA\0V", 4)},
      {"17", std::string("\0LAV", 4)},
      {"17", std::string("LA\0V", 4)},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.comando) + " " + c.nome.substr(0, 2));
    CartellaLavori dir;
    scrivi("dati.txt", "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
    ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
    ASSERT_TRUE(zor.aspetta("Scelta : "));
    zor.scrivi(std::string(c.comando) + "\r");
    ASSERT_TRUE(zor.aspetta("Nome Lavoro: "));
    zor.scrivi(c.nome + "\r");
    ASSERT_TRUE(zor.aspetta("Scelta : ")) << zor.uscita();
    zor.scrivi("0\r");
    EXPECT_EQ(zor.fine(), 0);
    // dati.txt is a regular file, so any directory here means a job folder was created.
    for (const auto& voce : fs::directory_iterator("."))
      EXPECT_FALSE(voce.is_directory()) << voce.path();
  }
}

// The job's place refuses the data (a file has the job's name): they are
// rescued before any question, and another name stores and converts them.
TEST(Ricezione, DatiSalvatiSeIlLavoroNonSiPuoCreare) {
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  scrivi("LAV", "un file, non una cartella");
  s.invia("2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
  // The input is: the name LAV, Enter to start, ALTRO at the rescue prompt, Enter after the
  // summary, then 0.
  const Esito e =
      esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\nALTRO\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  ASSERT_TRUE(fs::is_directory("RECUPERO"));
  const auto voce = *fs::directory_iterator("RECUPERO");
  // The rescue folder's name is read from the directory rather than built by the test.
  const std::string recupero = "RECUPERO/" + voce.path().filename().string();
  EXPECT_EQ(leggi(recupero + "/LAV.RIL"),
            "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n\x1a");
  EXPECT_EQ(leggi(recupero + "/LAV.RAW"),
            "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
  const std::string c = comando(e.uscita);
  // The rescue message must come before the question, and the name typed at that prompt must
  // receive the stored lines and convert them.
  EXPECT_NE(c.find("\nRICEZIONE TERMINATA CORRETTAMENTE\n"
                   "ERRORE : Impossibile creare la cartella LAV/Ver0001: "
                   "Not a directory\n"
                   "DATI RICEVUTI SALVATI IN " +
                   recupero +
                   "\n"
                   "Per metterli in un lavoro batti il suo nome (INVIO = "
                   "lasciali dove sono).\n"
                   "Nome Lavoro: 5 righe, 1 punti -> ALTRO/Ver0001/ALTRO.RIL\n"
                   "\nCONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
                   "ALTRO/Ver0001/ElabVer0001/ALTRO.RIC\n"),
            std::string::npos)
      << c;
  EXPECT_EQ(leggi("ALTRO/Ver0001/ALTRO.RAW"),
            "2=A\r\n5=P1\r\n7=1\r\n8=2\r\n9=3\r\n$\r\n");
  EXPECT_EQ(leggi("LAV"), "un file, non una cartella");
}

// The program's own terminal named as the port would be set raw and read as
// the instrument; it is refused like a port that does not open.
TEST(Ricezione, PortaCheEIlTerminaleDelProgramma) {
  CartellaLavori dir;
  // /dev/tty here is the pseudo-terminal the program runs on.
  scrivi_cfg("/dev/tty", "8N1", "15");
  ProgrammaPty zor(ZOR_EXE, {dir.percorso().string()});
  ASSERT_TRUE(zor.aspetta("Scelta : "));
  zor.scrivi("1\r");
  ASSERT_TRUE(zor.aspetta("Nome Lavoro: "));
  zor.scrivi("LAV\r");
  ASSERT_TRUE(zor.aspetta("Impossibile aprire la porta /dev/tty: è il "
                          "terminale su cui gira il programma\r\n"));
  // Echo still on shows the terminal was not switched to raw mode before the refusal.
  EXPECT_TRUE(zor.eco_attiva());
  al_menu_e_fine(zor);
  EXPECT_FALSE(fs::exists("LAV"));
}

// A job whose last download is Ver9999 is full: the command says so before
// anything is received, and no five-digit folder appears.
TEST(Ricezione, LavoroPieno) {
  // The error must appear before the reception header, and LAV must still hold only Ver9999.
  CartellaLavori dir;
  Strumento s;
  scrivi_cfg(s.porta());
  scrivi("LAV/Ver9999/LAV.RIL", "2=X\r\n\x1a");
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(comando(e.uscita),
            titolo("RICEZIONE DATI") + "Nome Lavoro: \n"
            "ERRORE : LAVORO PIENO: LAV/Ver9999 è l'ultima cartella "
            "possibile, usa un altro nome\n"
            "\nBATTI INVIO PER CONTINUARE");
  EXPECT_EQ(fs::directory_iterator("LAV")->path().filename(), "Ver9999");
}

}  // namespace
}  // namespace zor::test

namespace zor::test {
namespace {

TEST(Ricezione, GsiFinoAEot) {
  // A GSI-8 instrument: no "$" line; the stream ends at EOT.  Station ST1
  // (ih 1.000 m) and point P1 at Hz 100 gon, V 100 gon, SD 2 m: one point,
  // counted by the GSI reader.  The lines are echoed as they come.
  CartellaLavori dir;
  Strumento s;
  // The silence is 30 s, so EOT, not inactivity, has to end this reception.
  scrivi_cfg(s.porta(), "8N1", "30");
  const std::string flusso =
      "110001+00000ST1 88..10+00001000 \r\n"
      "110002+000000P1 21.102+10000000 22.102+10000000 31..00+00002000 \r\n"
      "\x04";
  s.invia(flusso);
  const Esito e = esegui(ZOR_EXE, {dir.percorso().string()}, "1\nLAV\n\n\n0\n");
  EXPECT_EQ(e.stato, 0) << e.errori;
  // The echoed lines lose the space before CR LF that each raw line carries.
  EXPECT_EQ(comando(e.uscita),
            inizio_ricezione(s.porta()) +
                "  110001+00000ST1 88..10+00001000\n"
                "  110002+000000P1 21.102+10000000 22.102+10000000 "
                "31..00+00002000\n"
                "\n"
                "RICEZIONE TERMINATA CORRETTAMENTE\n"
                "2 righe, 1 punti -> LAV/Ver0001/LAV.RIL\n"
                "\n"
                "CONVERSIONE EFFETTUATA CON SUCCESSO  ->  "
                "LAV/Ver0001/ElabVer0001/LAV.RIC\n" +
                fmt::format("LAV del {0} - Ver0001 del {0} - ElabVer0001 del "
                            "{0}\n\n",
                            oggi("{:%d/%m/%Y}")) +
                "- DATI LETTI              :     2\n"
                "- DATI SCARTATI           :     0\n"
                "- RECORD CONVERTITI       :     2   (1 stazioni, 1 punti)\n"
                "- FORMATO                 : Leica GSI-8, angoli in gon, "
                "distanze in metri\n"
                "\nBATTI INVIO PER CONTINUARE");
  // The RAW keeps the EOT byte with the rest of the stream.
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/LAV.RAW")), esadecimale(flusso));
  // MBF8: 1.0 is 00..00 81, 2.0 is 00..00 82, 100.0 is 00..48 87.
  const std::string stazione = "53 53 54 31 20 20 " + std::string(ZERO8) +
                               ZERO8 + ZERO8 + "00 00 00 00 00 00 00 81 " +
                               coda_rec();
  // The point's first two numbers are 100.0 for Hz and V, and the third is 2.0 for the slope
  // distance.
  const std::string punto = "2E 50 31 20 20 20 "
                            "00 00 00 00 00 00 48 87 "
                            "00 00 00 00 00 00 48 87 "
                            "00 00 00 00 00 00 00 82 " +
                            std::string(ZERO8) + coda_rec();
  EXPECT_EQ(esadecimale(leggi("LAV/Ver0001/ElabVer0001/LAV.RIC")),
            esadecimale(da_esadecimale(testa_ric(2) + stazione + punto)));
}

}  // namespace
}  // namespace zor::test
