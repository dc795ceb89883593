// Commands 13 and 14 through the real program, with fixed file times.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/versione.h"
#include "formats/rilievo.h"
#include "archive/archivio.h"
#include "support/data_file.h"
#include "support/programma.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::esegui;
using test::imposta_data;
using test::scrivi;

// Builds a run of n spaces, so each expected screen line can state its fixed-width column padding
// exactly.
std::string sp(std::size_t n) { return std::string(n, ' '); }

// The 78-character rule of '=' printed above and below every screen title.
const std::string RIGA(78, '=');
const std::string TESTO_VERSIONE(VERSIONE);

// A survey of \a record types ("S..S.") saved where the job's files go.
void rilievo(const std::string& lavoro, const std::string& ver,
             const std::string& elab, std::string_view tipi) {
  // Records are named "1", "2", … in the order of tipi, and all take the values 10, 100 and 5. For
  // example, "S." gives record "1" of type 'S' and record "2" of type '.', and an empty tipi gives
  // a survey with no records.
  Rilievo r(lavoro, "260204", ver, elab);
  int n = 0;
  for (char t : tipi)
    r.rec.emplace_back(t, std::to_string(++n), 10.0, 100.0, 5.0);
  salva_rilievo(r);
}

// The part of \a uscita from the title block of \a titolo up to the end of
// its wait for Enter.
std::string schermata(const std::string& uscita, const std::string& titolo) {
  // Anchoring the search on the rule, a newline and a space before the title finds the framed
  // title block, not some other place where the same words appear.
  const std::string inizio = RIGA + "\n " + titolo;
  const auto da = uscita.find(inizio);
  if (da == std::string::npos)
    return "(title " + titolo + " not found)";
  const std::string fine = "BATTI INVIO PER CONTINUARE";
  const auto a = uscita.find(fine, da);
  // If there is no Enter prompt, npos as the length takes the rest of the output. Otherwise the
  // length a + fine.size() - da ends just after the prompt.
  return uscita.substr(da, a == std::string::npos ? a : a + fine.size() - da);
}

TEST(ElencoLavori, RicevutiERilievi) {
  // List 13 should show only downloads that hold a .RIL (Ver0001 and Ver0003 of CASCINA, Ver0001
  // of ROTTO). List 14 should show one line per .RIC, so ElabVer0002, which has only a .PRN, must
  // not appear.
  CartellaLavori dir;
  // CASCINA: downloads 1 and 3 hold received data, 2 only a survey; the
  // elaboration folder ElabVer0002 of download 1 lost its survey.
  scrivi("CASCINA/Ver0001/CASCINA.RIL",
         "50=CASCINA\r\n5=1\r\n7=100.0000\r\n5=2\r\n5=3\r\n$\r\n");  // 42 bytes
  rilievo("CASCINA", "Ver0001", "ElabVer0001", "S..S.");             // 558
  fs::create_directories("CASCINA/Ver0001/ElabVer0002");
  scrivi("CASCINA/Ver0001/ElabVer0002/CASCINA.PRN", "x");
  rilievo("CASCINA", "Ver0002", "ElabVer0001", "S.");                // 279
  scrivi("CASCINA/Ver0003/CASCINA.RIL", "7=1.0000\r\n");             // 10
  // NUOVO: started empty, no received data.
  rilievo("NUOVO", "Ver0001", "ElabVer0001", "");                    // 93
  // ROTTO: a survey file that is not one.
  scrivi("ROTTO/Ver0001/ROTTO.RIL", "5=10\r\n");                     // 6
  scrivi("ROTTO/Ver0001/ElabVer0001/ROTTO.RIC", "NON UN RILIEVO");   // 14
  // Not jobs: the copies folder, loose files.
  scrivi("COPIE_ZOR/CASCINA_2024.RIC", "x");
  scrivi("TIPO.DAT", "");
  // The fixed times make the date column predictable. The seconds are dropped, not rounded:
  // 10:20:59 must show as 10:20.
  imposta_data("CASCINA/Ver0001/CASCINA.RIL", 2026, 2, 3, 8, 7, 0);
  imposta_data("CASCINA/Ver0001/ElabVer0001/CASCINA.RIC", 2026, 2, 4, 10, 20,
               59);
  imposta_data("CASCINA/Ver0002/ElabVer0001/CASCINA.RIC", 2026, 2, 5, 0, 0, 0);
  imposta_data("CASCINA/Ver0003/CASCINA.RIL", 2026, 11, 30, 23, 59, 1);
  imposta_data("NUOVO/Ver0001/ElabVer0001/NUOVO.RIC", 2025, 1, 9, 7, 5, 0);
  imposta_data("ROTTO/Ver0001/ROTTO.RIL", 2024, 12, 31, 12, 0, 0);
  imposta_data("ROTTO/Ver0001/ElabVer0001/ROTTO.RIC", 2024, 12, 31, 12, 1, 0);

  // The input runs command 13, Enter to leave its screen, command 14, Enter, then 0 to quit.
  const auto esito =
      esegui(ZOR_EXE, {dir.percorso().string()}, "13\n\n14\n\n0\n");
  EXPECT_EQ(esito.stato, 0) << esito.errori;

  // Points are counted from the "5=" lines. Ver0001's RIL has three of them, so 3 punti; Ver0003's
  // has none, so 0; ROTTO's single "5=10" gives 1. Sizes are right-aligned, so a two-digit size
  // gets one more leading space than a three-digit one.
  EXPECT_EQ(schermata(esito.uscita, "ELENCO LAVORI RICEVUTI"),
            RIGA + "\n ELENCO LAVORI RICEVUTI" + sp(27) + TESTO_VERSIONE + "\n" +
                RIGA + "\n" +
                "CASCINA.RIL  Ver0001" + sp(18) +
                "42 byte  03/02/2026 08:07" + sp(5) + "3 punti\n" +
                "CASCINA.RIL  Ver0003" + sp(18) +
                "10 byte  30/11/2026 23:59" + sp(5) + "0 punti\n" +
                "ROTTO.RIL    Ver0001" + sp(19) +
                "6 byte  31/12/2024 12:00" + sp(5) + "1 punti\n" +
                "\n"
                "BATTI INVIO PER CONTINUARE");

  // Survey "S..S." gives 2 stations and 3 points, and "S." gives 1 and 1. ROTTO's .RIC holds plain
  // text, so its line ends in "illeggibile" instead of counts.
  EXPECT_EQ(schermata(esito.uscita, "ELENCO RILIEVI"),
            RIGA + "\n ELENCO RILIEVI" + sp(35) + TESTO_VERSIONE + "\n" + RIGA +
                "\n" +
                "CASCINA.RIC  Ver0001 ElabVer0001" + sp(5) +
                "558 byte  04/02/2026 10:20" + sp(4) + "2 stazioni" + sp(4) +
                "3 punti\n" +
                "CASCINA.RIC  Ver0002 ElabVer0001" + sp(5) +
                "279 byte  05/02/2026 00:00" + sp(4) + "1 stazioni" + sp(4) +
                "1 punti\n" +
                "NUOVO.RIC    Ver0001 ElabVer0001" + sp(6) +
                "93 byte  09/01/2025 07:05" + sp(4) + "0 stazioni" + sp(4) +
                "0 punti\n" +
                "ROTTO.RIC    Ver0001 ElabVer0001" + sp(6) +
                "14 byte  31/12/2024 12:01  illeggibile\n" +
                "\n"
                "BATTI INVIO PER CONTINUARE");
}

// Neither the copies folder nor a folder whose download is written "ver0001" in lower case may
// count as a job, so both lists must report no files.
TEST(ElencoLavori, CartellaSenzaLavori) {
  CartellaLavori dir;
  scrivi("COPIE_ZOR/CASCINA_2024.RIL", "5=1\r\n");
  scrivi("ALTRO/ver0001/ALTRO.RIL", "5=1\r\n");

  const auto esito =
      esegui(ZOR_EXE, {dir.percorso().string()}, "13\n\n14\n\n0\n");
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(schermata(esito.uscita, "ELENCO LAVORI RICEVUTI"),
            RIGA + "\n ELENCO LAVORI RICEVUTI" + sp(27) + TESTO_VERSIONE + "\n" +
                RIGA + "\nNessun file *.RIL\n\nBATTI INVIO PER CONTINUARE");
  EXPECT_EQ(schermata(esito.uscita, "ELENCO RILIEVI"),
            RIGA + "\n ELENCO RILIEVI" + sp(35) + TESTO_VERSIONE + "\n" + RIGA +
                "\nNessun file *.RIC\n\nBATTI INVIO PER CONTINUARE");
}

}  // namespace
}  // namespace zor
