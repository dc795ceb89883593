// Leica GSI-8 and GSI-16 downloads and the choice of a download's format:
// fixtures written by hand from the word layout.
#include "instrument/gsi.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/conversione_dati.h"
#include "archive/archivio.h"
#include "instrument/conversione.h"
#include "instrument/formati.h"
#include "support/supporto.h"
#include "support/letture.h"

namespace zor {

namespace fs = std::filesystem;
namespace {

using test::Atteso;
using test::Caso;
using test::righe;

// Station ST1 (E 1000, N 2000, H 100, ih 1.550 m) and the point P204: Hz
// 214.375 gon, V 98.1234 gon, SD 45.678 m, th 1.600 m.
const std::string STAZIONE =
    "110001+00000ST1 84..10+00001000 85..10+00002000 86..10+00000100 "
    "88..10+00001550 ";
const std::string P204 =
    "110042+0000P204 21.102+21437500 22.102+09812340 31..00+00045678 "
    "87..10+00001600 ";

Conversione leggi(std::string testo) {
  return leggi_gsi(testo, "LAV");
}

TEST(Formati, RiconosciutoDalContenuto) {
  const std::pair<std::string, const char*> casi[] = {
      {righe({STAZIONE, P204}), "Leica GSI"},
      {"*110001+00000000000000P1 21.102+0000000021437500 \r\n", "Leica GSI"},
      // A byte order mark, STX and empty lines before the first block.
      {"\xef\xbb\xbf\x02\r\n\r\n" + P204, "Leica GSI"},
      // A status line that is not data, then blocks.
      {"w\r" + P204 + "\r", "Leica GSI"},
      {"2=A\r\n5=1\r\n", "etichette"},
      {"titolo\r\n23=0011\r\n", "etichette"},
      // Bit 7 set by parity.
      {"\xb2\x3d\xc1\r\n", "etichette"},
      {"", nullptr},
      {"PUNTO;100.0;200.0\r\n", nullptr},
      // A "=" makes a line no GSI block, a cut word too.
      {"110001+00000ST1=\r\n", nullptr},
      {"110001+00000ST\r\n", nullptr},
  };
  test::controlla_riconoscimento(casi);
  EXPECT_EQ(prima_riga("\r\n  abc def \r\n"), "abc def");
}

TEST(Gsi, Letture) {
  // 214 deg 37'50.0" = 238.478395 gon; 10.000 ft = 3.048 m.
  const Caso casi[] = {
      {"station block and an observation", righe({STAZIONE, P204}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"CR only, one line per block", righe({STAZIONE, P204}, "\r"),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"no line end at all after the last block", STAZIONE + "\n" + P204,
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       2, 0},
      {"no station: one put first, with the height given beside the sights",
       righe({"110001+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 88..10+00001450 ",
              "110002+000000P2 21.102+20000000 22.102+10000000 "
              "31..00+00020000 88..10+00001450 "}),
       {{'S', "STAZ", 0, 0, 0, 1.45},
        {'.', "P1", 100, 100, 10, 0},
        {'.', "P2", 200, 100, 20, 0}},
       2, 0},
      {"station from a code block of value 2",
       righe({"410001+00000002 42....+00000ST9 43...0+00001500 ",
              "110002+000000P1 21.102+10000000 22.102+10000000 "
              "31..00+00010000 "}),
       {{'S', "ST9", 0, 0, 0, 1.5}, {'.', "P1", 100, 100, 10, 0}}, 2, 0},
      {"face II of the same point averaged in",
       righe({STAZIONE, P204,
              "110043+0000P204 21.102+01437700 22.102+30187700 "
              "31..00+00045680 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.376, 98.1232, 45.679, 1.6}},
       3, 0},
      {"DDDMMSSs angles and feet",
       righe({STAZIONE, "110042+0000P204 21.104+21437500 22.104+09000000 "
                        "31..01+00010000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 238.478395, 100, 3.048, 0}},
       2, 0},
      {"horizontal distance without V is a horizontal sight",
       righe({STAZIONE, "110042+0000P204 21.102+21437500 32..00+00045678 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 100, 45.678, 0}},
       2, 0},
      {"angle-only sights: kept back to a station, dropped forward",
       righe({STAZIONE, "110002+00000ST2 88..10+00001000 ",
              "110003+00000ST1 21.102+10000000 22.102+10000000 ",
              "110004+000000P9 21.102+20000000 22.102+10000000 "}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'S', "ST2", 0, 0, 0, 1}, {'<', "ST1", 100, 100, 0, 0}},
       4, 1},
      {"bad blocks are discarded one by one",
       righe({STAZIONE, "110042+0000P204 21.109+21437500 ",
              "110042+0000P204 21.102+2143750X ", "110042+0000P2",
              "2=A", P204}),
       {{'S', "ST1", 0, 0, 0, 1.55}, {'.', "P204", 214.375, 98.1234, 45.678, 1.6}},
       6, 4},
      {"names zero-filled in GSI-16, cut without meeting",
       righe({"*110001+0000000000000ST1 88..10+0000000000001000 ",
              "*110002+00000000GDEM5415 21.102+0000000010000000 "
              "22.102+0000000010000000 31..00+0000000000010000 ",
              "*110003+00000000GDEM5416 21.102+0000000020000000 "
              "22.102+0000000010000000 31..00+0000000000020000 "}),
       {{'S', "ST1", 0, 0, 0, 1},
        {'.', "M5415", 100, 100, 10, 0},
        {'.', "M5416", 200, 100, 20, 0}},
       3, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.descrizione);
    test::controlla_lettura(leggi(c.testo), c);
  }
}

TEST(Gsi, RiepilogoERifiuti) {
  Conversione r = leggi(righe({STAZIONE, P204}));
  EXPECT_EQ(r.formato, "Leica GSI-8, angoli in gon, distanze in metri");
  r = leggi(righe({"110001+00000ST1 88..10+00001550 "}) + "\x1a");
  EXPECT_EQ(r.rifiuto,
            "il file contiene 1 stazioni, 0 punti con sole coordinate e 0 "
            "righe scartate su 1: nessuna battuta da convertire");
  r = leggi(righe({"110001+000000K1 81..10+00001000 82..10+00002000 "
                   "83..10+00000100 ",
                   "110002+000000K2 81..10+00001000 82..10+00002000 "}));
  EXPECT_TRUE(r.ril.rec.empty());
  EXPECT_EQ(r.rifiuto,
            "il file contiene 0 stazioni, 2 punti con sole coordinate e 0 "
            "righe scartate su 2: nessuna battuta da convertire");
}

TEST(Gsi, TroncatoAOgniLunghezza) {
  // Every cut of a good download reads without failing, and never yields
  // more records than the whole.
  const std::string tutto = righe({STAZIONE, P204, P204});
  for (std::size_t n = 0; n <= tutto.size(); ++n) {
    std::string t = tutto.substr(0, n);
    const Conversione r = leggi(t);
    EXPECT_LE(r.ril.rec.size(), 3u);
  }
}

TEST(CreaElaborazione, Gsi) {
  test::CartellaLavori dir;
  test::scrivi("LAV/Ver0001/LAV.RIL",
               righe({P204, STAZIONE, P204}) + "\x1a");
  test::Console con;
  const auto ril = crea_elaborazione("LAV", "Ver0001");
  ASSERT_TRUE(ril);
  const std::string out = con.uscita();
  EXPECT_NE(out.find("- RECORD CONVERTITI       :     4   (2 stazioni, 2 "
                     "punti)\n"
                     "- FORMATO                 : Leica GSI-8, angoli in gon, distanze in "
                     "metri\n"
                     "- STAZIONE AGGIUNTA       : STAZ prima della riga 1 "
                     "(battute senza stazione)\n"),
            std::string::npos)
      << out;
}

TEST(CreaElaborazione, FormatoSconosciutoONessunaBattuta) {
  const std::pair<std::string, std::string> casi[] = {
      {"PUNTO;1;2\r\n",
       "CONVERSIONE NON EFFETTUATA - DATI ERRATI!\n"
       "FORMATO NON RICONOSCIUTO - prima riga: PUNTO;1;2\n"},
      {"0=area\r\n5=K\r\n37=1\r\n38=2\r\n",
       "CONVERSIONE NON EFFETTUATA - NESSUNA BATTUTA DA CONVERTIRE\n"
       "- FORMATO                 : etichette, angoli in gon, distanze in "
       "metri (unità non dichiarate)\n"
       "  il file contiene 0 stazioni, 1 punti con sole coordinate e 0 righe "
       "scartate su 4: nessuna battuta da convertire\n"
       "- SOLE COORDINATE         : 1\n"},
      // Told apart, not read: the headline says so.
      {"   0001 ST1\r\n   0002 P1\r\nEND\r\n",
       "CONVERSIONE NON EFFETTUATA - FORMATO NON ANCORA LEGGIBILE\n"
       "- FORMATO                 : Zeiss REC 500 (riconosciuto, non ancora "
       "leggibile)\n"
       "  FORMATO RICONOSCIUTO MA NON LEGGIBILE: lo scarico resta salvato\n"},
  };
  for (const auto& [ril, atteso] : casi) {
    SCOPED_TRACE(ril);
    test::CartellaLavori dir;
    test::scrivi("LAV/Ver0001/LAV.RIL", ril);
    test::Console con;
    EXPECT_FALSE(crea_elaborazione("LAV", "Ver0001"));
    EXPECT_EQ(con.uscita(), atteso);
    EXPECT_TRUE(sottocartelle("LAV/Ver0001", "ElabVer").empty());
    EXPECT_TRUE(fs::exists("LAV/Ver0001/LAV.RIL"));
  }
}

}  // namespace
}  // namespace zor
