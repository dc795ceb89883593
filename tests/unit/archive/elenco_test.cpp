// The listings of received data and surveys: entries, counts and lines.
#include "archive/elenco.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/elenchi.h"
#include "app/versione.h"
#include "archive/archivio.h"
#include "formats/rilievo.h"
#include "support/supporto.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::CartellaLavori;
using test::scrivi;

// Builds a std::tm from calendar fields: tm_year counts from 1900 and tm_mon from 0, so ora(2026,
// 2, 5, 14, 30) sets tm_year 126 and tm_mon 1, with seconds and the other fields left zero.
std::tm ora(int anno, int mese, int giorno, int h, int m) {
  std::tm t{};
  t.tm_year = anno - 1900;
  t.tm_mon = mese - 1;
  t.tm_mday = giorno;
  t.tm_hour = h;
  t.tm_min = m;
  return t;
}

// A survey with \a stazioni stations of \a punti points each.
void rilievo(const std::string& lavoro, const std::string& ver,
             const std::string& elab, int stazioni, int punti) {
  Rilievo r(lavoro, "260205", ver, elab);
  for (int s = 1; s <= stazioni; ++s) {
    // Each station record 'S' is followed by its points, named 100 * s + p, so rilievo(..., 2, 1)
    // gives S1, 101, S2, 201, which Conteggi reports as two stations and two points.
    r.rec.emplace_back('S', std::to_string(s), 0.0, 0.0, 0.0, 1.5);
    for (int p = 1; p <= punti; ++p)
      r.rec.emplace_back('.', std::to_string(100 * s + p), 10.0, 100.0, 5.0);
  }
  // VociRilievi expects the saved survey at job/version/elaboration/job.RIC.
  salva_rilievo(r);
}

TEST(Elenco, Righe) {
  struct Caso {
    VoceElenco voce;
    std::uintmax_t dimensione;
    std::tm data;
    const char* info;
    const char* riga;
  };
  // Fields are padded to columns and the time is followed by two spaces and the info as given; the
  // third case shows that values too wide for their column push the rest of the line right.
  const Caso casi[] = {
      // Received data: the elaboration column stays blank.
      {{"ALFA", "Ver0001", "", "ALFA/Ver0001/ALFA.RIL"},
       123,
       ora(2026, 2, 5, 14, 30),
       "  57 punti",
       "ALFA.RIL     Ver0001                 123 byte  05/02/2026 14:30    57 "
       "punti"},
      {{"ALFA", "Ver0001", "ElabVer0001", "ALFA/Ver0001/ElabVer0001/ALFA.RIC"},
       465,
       ora(2026, 12, 1, 0, 5),
       "  2 stazioni    3 punti",
       "ALFA.RIC     Ver0001 ElabVer0001     465 byte  01/12/2026 00:05    2 "
       "stazioni    3 punti"},
      /* Long names and sizes widen the line; nothing is cut. */
      {{"CANTIERENORD", "Ver0012", "ElabVer0003",
        "CANTIERENORD/Ver0012/ElabVer0003/CANTIERENORD.RIC"},
       12345678,
       ora(1999, 7, 9, 23, 59),
       "illeggibile",
       "CANTIERENORD.RIC Ver0012 ElabVer0003 12345678 byte  09/07/1999 23:59  "
       "illeggibile"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.riga);
    EXPECT_EQ(riga_elenco(c.voce, c.dimensione, c.data, c.info), c.riga);
  }
}

// ALFA has downloads 1 and 3 with received data and 2 without; BETA was
// started empty (no received data); COPIE_ZOR holds no download folder.
void archivio_esempio() {
  // Conteggi expects two points here and none from Ver0003's lone 7=10 line, so only the two 5=
  // lines count as points.
  scrivi("ALFA/Ver0001/ALFA.RIL", "5=1\r\n7=10\r\n5=2\r\n");
  rilievo("ALFA", "Ver0001", "ElabVer0001", 1, 2);
  rilievo("ALFA", "Ver0001", "ElabVer0003", 2, 1);
  // An elaboration folder without a .RIC is missing from VociRilievi.
  fs::create_directories("ALFA/Ver0001/ElabVer0002");  // no ALFA.RIC
  // Download 2 has no .RIL, so it is absent from VociRicevuti, yet its empty survey is still
  // listed.
  scrivi("ALFA/Ver0002/ALFA.RAW", "");
  rilievo("ALFA", "Ver0002", "ElabVer0001", 0, 0);
  scrivi("ALFA/Ver0003/ALFA.RIL", "7=10\r\n");
  rilievo("BETA", "Ver0001", "ElabVer0001", 1, 0);
  scrivi("COPIE_ZOR/Ver0001/COPIE_ZOR.RIL", "5=1\r\n");  // not a job
  fs::create_directories("COPIE_ZOR/Ver0001");
  // The lower-case version folder makes GAMMA appear in neither listing.
  fs::create_directories("GAMMA/ver0001");  // not a download folder
  scrivi("GAMMA/ver0001/GAMMA.RIL", "5=1\r\n");
}

TEST(Elenco, VociRicevuti) {
  CartellaLavori dir;
  archivio_esempio();
  // COPIE_ZOR is removed before listing, so the expected entries cover only ALFA, BETA and GAMMA.
  fs::remove_all("COPIE_ZOR");
  const std::vector<VoceElenco> attese = {
      {"ALFA", "Ver0001", "", "ALFA/Ver0001/ALFA.RIL"},
      {"ALFA", "Ver0003", "", "ALFA/Ver0003/ALFA.RIL"},
  };
  // Entries come ordered by job, then download; BETA has no received data.
  EXPECT_EQ(voci_elenco("RIL"), attese);
}

TEST(Elenco, VociRilievi) {
  CartellaLavori dir;
  archivio_esempio();
  fs::remove_all("COPIE_ZOR");
  const std::vector<VoceElenco> attese = {
      {"ALFA", "Ver0001", "ElabVer0001", "ALFA/Ver0001/ElabVer0001/ALFA.RIC"},
      {"ALFA", "Ver0001", "ElabVer0003", "ALFA/Ver0001/ElabVer0003/ALFA.RIC"},
      {"ALFA", "Ver0002", "ElabVer0001", "ALFA/Ver0002/ElabVer0001/ALFA.RIC"},
      {"BETA", "Ver0001", "ElabVer0001", "BETA/Ver0001/ElabVer0001/BETA.RIC"},
  };
  EXPECT_EQ(voci_elenco("RIC"), attese);
}

TEST(Elenco, Conteggi) {
  CartellaLavori dir;
  archivio_esempio();
  scrivi("DELTA/Ver0001/DELTA.RIL", "");
  scrivi("DELTA/Ver0001/ElabVer0001/DELTA.RIC", "EDX");
  scrivi("DELTA/Ver0002/ElabVer0001/DELTA.RIC", "");
  // A folder with the .RIL name cannot be read, and its count becomes "illeggibile".
  fs::create_directories("DELTA/Ver0003/DELTA.RIL");  // a folder, not a file
  // Another maker's downloads are counted by their readers: two GSI sights
  // of P1 and P2 from ST1, and a format recognised but not read.
  scrivi("GSI/Ver0001/GSI.RIL",
         "110001+00000ST1 88..10+00001000 \r\n"
         "110002+000000P1 21.102+10000000 22.102+10000000 31..00+00002000 \r\n"
         "110003+000000P2 21.102+20000000 22.102+10000000 31..00+00003000 \r\n"
         "\x1a");
  scrivi("ZEISS/Ver0001/ZEISS.RIL", "For R5|Adr 0001|TR\r\n5=1\r\n\x1a");
  struct Caso {
    const char* tipo;
    VoceElenco voce;
    const char* info;
  };
  // The counts are right-aligned: four places for points in received data; three for stations and
  // five for points in a survey.
  const Caso casi[] = {
      {"RIL", {"ALFA", "Ver0001", "", ""}, "   2 punti"},
      /* No point lines. */
      {"RIL", {"ALFA", "Ver0003", "", ""}, "   0 punti"},
      {"RIL", {"DELTA", "Ver0001", "", ""}, "   0 punti"},
      {"RIL", {"DELTA", "Ver0003", "", ""}, "illeggibile"},
      {"RIL", {"GSI", "Ver0001", "", ""}, "   2 punti"},
      {"RIL", {"ZEISS", "Ver0001", "", ""}, "   0 punti"},
      {"RIL", {"NESSUNO", "Ver0001", "", ""}, "illeggibile"},
      {"RIC", {"ALFA", "Ver0001", "ElabVer0001", ""},
       "  1 stazioni    2 punti"},
      {"RIC", {"ALFA", "Ver0001", "ElabVer0003", ""},
       "  2 stazioni    2 punti"},
      {"RIC", {"ALFA", "Ver0002", "ElabVer0001", ""},
       "  0 stazioni    0 punti"},
      /* Not a survey: wrong magic, or empty. */
      {"RIC", {"DELTA", "Ver0001", "ElabVer0001", ""}, "illeggibile"},
      {"RIC", {"DELTA", "Ver0002", "ElabVer0001", ""}, "illeggibile"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.voce.lavoro + "/" + c.voce.ver + "/" + c.voce.elab);
    EXPECT_EQ(info_elenco(c.tipo, c.voce), c.info);
  }
}

TEST(Elenco, SenzaLavori) {
  for (const char* tipo : {"RIL", "RIC"}) {
    SCOPED_TRACE(tipo);
    // Each type gets a fresh working folder; the loose .RIL directly under COPIE_ZOR is no entry,
    // so only the header and "Nessun file" follow.
    CartellaLavori dir;
    scrivi("COPIE_ZOR/CASCINA_2024.RIL", "5=1\r\n");
    test::Console con("\n");
    elenco(tipo, "ELENCO");
    // The header is a line of 78 "=", the title padded by 43 spaces before the version, and
    // another line of "="; the single newline typed answers the final prompt.
    EXPECT_EQ(con.uscita(),
              std::string(78, '=') + "\n ELENCO" + std::string(34, ' ') +
                  std::string(9, ' ') + std::string(VERSIONE) + "\n" +
                  std::string(78, '=') + "\nNessun file *." + tipo +
                  "\n\nBATTI INVIO PER CONTINUARE");
  }
}

}  // namespace
}  // namespace zor
